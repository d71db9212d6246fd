#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A content file that does not load, or an object that cannot be copied. The message names the file,
// the object and the field: "scenes/Bank.json: object 'Player' (id 3): component 'Mover': field
// 'speed': expected a number, got \"fast\"".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, const std::string& message)
        : std::runtime_error(file.empty() ? message : file + ": " + message), file_(std::move(file)) {}

    // The file named first in the message (content-relative), empty when none.
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

} // namespace Engine
