/*
 * Makes identifiers either at random or by counting upwards, treating an id as a number whose
 * digits are the alphabet's characters.
 */
#include "sdk/core/utility/SimpleGuid.h"

#include "sdk/core/locator/Exceptions.h"

#include <random>

namespace Velmora::Utility {

std::string SimpleGuid::NewGuid(int length) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // Both bounds are inclusive, hence the last index.
    std::uniform_int_distribution<size_t> pick(0, Chars.size() - 1);
    std::string id;
    for (int i = 0; i < length; ++i)
        id.push_back(Chars[pick(generator)]);
    return id;
}

std::string SimpleGuid::FirstGuid(int length) {
    // A negative length would become a huge size_t, so it is taken as 0.
    return std::string(static_cast<size_t>(length > 0 ? length : 0), Chars.front());
}

std::string SimpleGuid::NextGuid(std::string_view id, int maximumLength) {
    if (id.empty()) return std::string(1, Chars.front());
    for (char c : id)
        if (Chars.find(c) == std::string_view::npos)
            throw ArgumentException("Guid '" + std::string(id) + "' has a character outside the alphabet.");
    std::string next(id);
    // Works from the right like a carry: "0Az" skips the "z", steps "A" to "B" and resets the
    // tail, giving "0B0".
    for (size_t i = next.size(); i-- > 0;) {
        if (next[i] == Chars.back()) continue;
        next[i] = Chars[Chars.find(next[i]) + 1];
        for (size_t k = i + 1; k < next.size(); ++k)
            next[k] = Chars.front();
        return next;
    }
    // Reached only when every character is "z": "zz" with a maximum of 3 gives "000", with 2 it
    // throws.
    if (maximumLength >= 1 && static_cast<size_t>(maximumLength) <= id.size())
        throw ArgumentException("Unable to create next guid within provided length.");
    return FirstGuid(static_cast<int>(id.size()) + 1);
}

std::string SimpleGuid::NextGuidOfLength(std::string_view id, int length) {
    // A longer id is not cut: it goes to NextGuid and keeps its length, or throws when it is all
    // "z".
    if (id.empty() || static_cast<int>(id.size()) < length) return FirstGuid(length);
    return NextGuid(id, length);
}

} // namespace Velmora::Utility
