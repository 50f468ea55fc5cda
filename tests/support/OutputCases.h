#pragma once
// How the command-line hosts (render, aax-host) put their outputs in place,
// tried the ways users reach them: links and files where a temporary might
// lie, two runs on one output, long names, kept permissions, pipes and
// descriptors, one file named twice, a loop of links, signals mid-run.
//
// Each case is a bash script run in an empty folder of its own, with "$TOOL"
// the tool (with its plug-in chosen) and "$META" a folder beside it for
// notes; "$META/before" lists the case folder as the setup left it.
#include <string>
#include <vector>

namespace testsupport {

struct OutputTool {
    std::string command;  // the tool and the options every run takes, quoted for the shell
    std::string quieter;  // two --set values that give different audio
    std::string louder;
    bool takesPicture;    // whether --editor-png is the tool's
};

struct OutputCase {
    std::string name;
    std::string setup;  // every command must succeed
    std::string run;    // the case's status is the status of its last command
    int status;
    std::string check;  // succeeds when the folder is as it must be afterwards
};

std::vector<OutputCase> OutputCases(const OutputTool& tool);

// Runs the case with the tool; what differs is reported to the running test,
// with everything the script printed and the folder's listing.
void RunOutputCase(const OutputCase& c, const OutputTool& tool);

} // namespace testsupport
