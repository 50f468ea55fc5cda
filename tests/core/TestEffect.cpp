/*
 * Defines the parameters by index in one pass. The Enum at index 2 gets texts for its values 0 to
 * 2; tests expect its default 1 as the untouched value.
 */
#include "TestEffect.h"

void TestEffect::DefineStandardParameters() {
    for (std::int32_t i = 0; i < ParameterCount(); ++i) {
        IParameter* parameter = ParameterAt(i);
        if (i == 1) {
            parameter->DefineBool("Switch", false, "", "");
        } else if (i == 2) {
            parameter->DefineEnum("Choice", 1, 3, "", "");
            parameter->AddValueText(0, "Wide");
            parameter->AddValueText(1, "Medium");
            parameter->AddValueText(2, "Narrow");
        } else {
            parameter->DefineDouble("Gain", 0.0, -15.0, 15.0, 1.0, "dB", "", 1.0);
        }
    }
}
