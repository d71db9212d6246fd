#pragma once

#include "engine/events/Event.h"

namespace Quarlo::VarozIrivez {

// Receiver of advert revenue for conversion-value reporting; disabled on this platform.
class ConversionReporter {
public:
    ConversionReporter();
    virtual ~ConversionReporter();

    // The reporter constructed last.
    static ConversionReporter* Instance;
    static inline Engine::Event<int> ConversionValueUpdate;

    virtual void UpdateConversionValue(float revenue);

    bool enabled = false;
};

class MidCoreConversionReporter : public ConversionReporter {
public:
    void UpdateConversionValue(float revenue) override;
};

} // namespace Quarlo::VarozIrivez
