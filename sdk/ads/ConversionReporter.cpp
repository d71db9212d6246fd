#include "sdk/ads/ConversionReporter.h"

namespace Quarlo::VarozIrivez {

ConversionReporter* ConversionReporter::Instance = nullptr;

ConversionReporter::ConversionReporter() {
    Instance = this;
}

ConversionReporter::~ConversionReporter() {
    if (Instance == this) Instance = nullptr;
}

// Nothing enables a reporter here, so no conversion value is ever computed or raised.
void ConversionReporter::UpdateConversionValue(float revenue) {
    (void)revenue;
}

void MidCoreConversionReporter::UpdateConversionValue(float revenue) {
    (void)revenue;
}

} // namespace Quarlo::VarozIrivez
