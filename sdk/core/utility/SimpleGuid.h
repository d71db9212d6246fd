#pragma once

#include <string>
#include <string_view>

namespace Velmora::Utility {

// Short identifiers over a 62-character alphabet whose order is also their order of succession, so
// ids of one length sort in the order they were made by NextGuid.
class SimpleGuid {
public:
    static constexpr std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    // `length` characters drawn uniformly, from a generator per thread seeded once from the system's
    // entropy source.
    static std::string NewGuid(int length);
    // `length` times "0".
    static std::string FirstGuid(int length);
    // The successor of `id`: "" gives "0"; the last character that is not "z" steps up and the ones
    // after it become "0"; all "z" gives one "0" more than the id is long, unless `maximumLength` (when
    // 1 or more) is already the id's length, which throws. A character outside the alphabet throws.
    static std::string NextGuid(std::string_view id, int maximumLength = -1);
    // FirstGuid(length) for an empty id or one shorter than `length`, else NextGuid(id, length).
    static std::string NextGuidOfLength(std::string_view id, int length);
};

} // namespace Velmora::Utility
