// How aax-host puts its outputs in place, tried the ways users reach them.
#include <gtest/gtest.h>

#include "CommandRun.h"
#include "OutputCases.h"

namespace {

using testsupport::ShellQuoted;

TEST(AaxHostToolOutputs, AreWrittenWholeAndPutInPlaceSafely) {
    const testsupport::OutputTool tool{ShellQuoted(AAX_HOST_EXECUTABLE) + " --plugin " +
                                           ShellQuoted(ZARVIKVELTARO_AAX),
                                       "Output Gain=-30", "Output Gain=6", false};
    for (const testsupport::OutputCase& c : testsupport::OutputCases(tool))
        testsupport::RunOutputCase(c, tool);
}

} // namespace
