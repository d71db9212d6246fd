#pragma once

#include "sdk/services/privacy/ConsentState.h"

#include <string>
#include <vector>

namespace Velmora::Privacy {

// The outcome of a consent view or an ask: the settled states, or an error text (an orderly failure of
// the flow; an empty error means success).
class ConsentViewResult {
public:
    explicit ConsentViewResult(std::vector<ConsentState> consentsStates)
        : consentsStates_(std::move(consentsStates)) {}
    explicit ConsentViewResult(std::string error) : error_(std::move(error)) {}
    explicit ConsentViewResult(const char* error) : error_(error ? error : "") {}

    const std::string& Error() const { return error_; }
    const std::vector<ConsentState>& ConsentsStates() const { return consentsStates_; }

private:
    std::string error_;
    std::vector<ConsentState> consentsStates_;
};

} // namespace Velmora::Privacy
