/*
 * Counts holds and raises an event only on the steps between 0 and 1, after the count has changed.
 */
#include "sdk/core/utility/Semaphore.h"

#include "sdk/core/locator/Exceptions.h"

namespace Velmora {

void Semaphore::Raise() {
    if (value_++ == 0) Locked.Raise();
}

void Semaphore::Release() {
    if (value_ == 0) {
        Exceptions::Throw(InvalidOperationException("Semaphore exception: Value is 0 when trying to release"));
        // Keeps the count from going below 0 if Throw returns.
        return;
    }
    if (--value_ == 0) Unlocked.Raise();
}

} // namespace Velmora
