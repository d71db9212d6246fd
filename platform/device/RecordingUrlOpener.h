#pragma once

#include "platform/device/IUrlOpener.h"
#include "platform/device/OpenUrlPolicy.h"

#include <string>
#include <vector>

namespace Platform {

// Test double: refuses what the real opener refuses, and keeps the accepted addresses in order.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool OpenURL(std::string_view url) override {
        if (OpenUrlRefusal(url)) return false;
        opened_.emplace_back(url);
        return true;
    }

    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

} // namespace Platform
