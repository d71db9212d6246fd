#pragma once

#include <cstdint>

// Kinds of item. 0 to 4 are currencies with a balance in the player record; PrintingPaper has none.
enum class ItemType : int32_t {
    Salary = 0,
    Cash = 1,
    Gold = 2,
    Jewelry = 3,
    Securities = 4,
    PrintingPaper = 5,
};
