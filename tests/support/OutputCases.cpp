/*
 * Builds the shell-script cases that test how an output-writing tool treats its target files, and
 * runs one case. Each case holds a name, a setup script, a run script, the exit status the run
 * must end with, and a check script. RunOutputCase writes these into a fresh scratch folder and
 * runs them in that order through bash. The scripts run in a case folder where $TOOL names the
 * tool and $META names a sibling folder for notes. Setup must succeed; a wrong run status and a
 * failed check are reported separately.
 */
#include "OutputCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CommandRun.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Waits (up to ten seconds) until a run has made its temporary in this folder.
const std::string kAwaitTemporary =
    "for i in $(seq 1000); do ls -A | grep -q render-partial && break; sleep 0.01; done\n";

} // namespace

std::vector<OutputCase> OutputCases(const OutputTool& tool) {
    // Shell-quoted because they are spliced into --set arguments inside the scripts.
    const std::string quieter = ShellQuoted(tool.quieter);
    const std::string louder = ShellQuoted(tool.louder);
    const std::string longName = std::string(246, 'n') + ".wav"; // 250 bytes, 5 below the system's limit
    // Appended to checks. ls -A also counts hidden entries, so exactly one entry means no
    // temporary or stray file is left.
    const std::string onlyThisFile = " && test $(ls -A | wc -l) = 1";
    // Notes kept in $META, such as the recorded owner, lie outside the case folder, so they never
    // change its file counts. The concurrent case starts a 60-second run in the background, waits
    // for its temporary, then runs a 1-second run on the same name. The check renders each run
    // alone and requires both.wav to equal one of them byte for byte.
    std::vector<OutputCase> cases = {
        {"a link and a file of the user's where fixed temporary names used to be",
         "echo V > victim.txt; ln -s victim.txt out.wav.render-partial; echo MINE > out.state.render-partial", //
         R"sh("$TOOL" --seconds 0.1 --out out.wav --state-out out.state)sh", 0,
         R"sh(test "$(cat victim.txt)" = V && test "$(readlink out.wav.render-partial)" = victim.txt &&
            test "$(cat out.state.render-partial)" = MINE && test -f out.wav -a ! -L out.wav -a -s out.state)sh"},
        {"two runs on one output end with one run's whole output", "",
         R"sh("$TOOL" --seconds 60 --channels 1 --set )sh" + louder + R"sh( --out both.wav & first=$!
)sh" + kAwaitTemporary + R"sh("$TOOL" --seconds 1 --channels 1 --set )sh" + quieter + R"sh( --out both.wav; second=$?
            wait $first; test $? = 0 -a $second = 0)sh",
         0,
         R"sh("$TOOL" --seconds 60 --channels 1 --set )sh" + louder + R"sh( --out first.ref > /dev/null 2>&1 &&
            "$TOOL" --seconds 1 --channels 1 --set )sh" + quieter + R"sh( --out second.ref > /dev/null 2>&1 &&
            { cmp -s both.wav first.ref || cmp -s both.wav second.ref; })sh"},
        {"a name of 250 bytes", "", R"sh("$TOOL" --seconds 0.1 --out )sh" + longName, 0,
         "test -s " + longName + onlyThisFile},
        {"a replaced file keeps its owner and group where the process may set them",
         R"sh(echo old > owned.wav; chown 4321:4321 owned.wav 2> /dev/null || true
            stat -c %u:%g owned.wav > "$META/owner")sh",
         R"sh("$TOOL" --seconds 0.1 --out owned.wav)sh", 0,
         R"sh(test "$(stat -c %u:%g owned.wav)" = "$(cat "$META/owner")" -a $(stat -c %s owned.wav) -gt 100)sh"},
        {"new files under umask 022", "", R"sh(umask 022; "$TOOL" --seconds 0.1 --out new.wav --state-out new.state)sh",
         0, "test $(stat -c %a new.wav) = 644 -a $(stat -c %a new.state) = 644"},
        {"new files under umask 077", "", R"sh(umask 077; "$TOOL" --seconds 0.1 --out new.wav --state-out new.state)sh",
         0, "test $(stat -c %a new.wav) = 600 -a $(stat -c %a new.state) = 600"},
        {"the audio into a pipe through /dev/stdout",
         R"sh("$TOOL" --seconds 0.2 --out file.wav > /dev/null 2>&1)sh",
         R"sh(set -o pipefail; "$TOOL" --seconds 0.2 --out /dev/stdout | cat > piped.wav)sh", 0,
         "cmp piped.wav file.wav"},
        {"the state into a pipe through /dev/fd/3",
         R"sh("$TOOL" --seconds 0.2 --state-out file.state > /dev/null 2>&1)sh",
         R"sh(set -o pipefail; "$TOOL" --seconds 0.2 --state-out /dev/fd/3 3>&1 > /dev/null | cat > piped.state)sh", 0,
         "cmp piped.state file.state"},
        {"the audio into a pipe through /proc/self/fd/4",
         R"sh("$TOOL" --seconds 0.2 --out file.wav > /dev/null 2>&1)sh",
         R"sh(set -o pipefail; "$TOOL" --seconds 0.2 --out /proc/self/fd/4 4>&1 > /dev/null | cat > piped.wav)sh", 0,
         "cmp piped.wav file.wav"},
        {"the audio through /dev/stdout into a file the shell opened",
         R"sh("$TOOL" --seconds 0.2 --out file.wav > /dev/null 2>&1)sh",
         R"sh("$TOOL" --seconds 0.2 --out /dev/stdout > shell.wav)sh", 0, "cmp shell.wav file.wav"},
        {"one file named for two outputs", "echo ORIG > x",
         R"sh("$TOOL" --seconds 0.1 --out x --state-out x)sh", 2, R"sh(test "$(cat x)" = ORIG)sh" + onlyThisFile},
        {"one file named for two outputs, once through a link", "echo ORIG > x; ln -s x y",
         R"sh("$TOOL" --seconds 0.1 --out y --state-out x)sh", 2,
         R"sh(test "$(cat x)" = ORIG -a "$(readlink y)" = x && test $(ls -A | wc -l) = 2)sh"},
        {"one file named for two outputs through a hard link", "echo ORIG > x; ln x h",
         R"sh("$TOOL" --seconds 0.1 --out x --state-out h)sh", 2,
         R"sh(test "$(cat x)" = ORIG && test $(ls -A | wc -l) = 2)sh"},
        {"one new file named for two outputs", "", R"sh("$TOOL" --seconds 0.1 --out new --state-out ./new)sh", 2,
         "test $(ls -A | wc -l) = 0"},
        {"the input replaced by its own output",
         R"sh("$TOOL" --seconds 0.2 --out in.wav > /dev/null 2>&1; cp in.wav original.wav
            "$TOOL" --in original.wav --set )sh" + louder + R"sh( --out expected.wav > /dev/null 2>&1)sh",
         R"sh("$TOOL" --in in.wav --set )sh" + louder + R"sh( --out in.wav)sh", 0, "cmp in.wav expected.wav"},
        {"a loop of links", "ln -s b a; ln -s a b", R"sh("$TOOL" --seconds 0.1 --out a)sh", 3,
         R"sh(test "$(readlink a)" = b -a "$(readlink b)" = a && test $(ls -A | wc -l) = 2)sh"},
    };
    // The old content is the four bytes of "old" and a newline. A size above 100 therefore shows
    // the file was rewritten, while its mode must stay unchanged.
    for (const std::string mode : {"600", "640", "755"}) {
        cases.push_back({"a replaced file keeps mode " + mode,
                         "echo old > kept.wav && chmod " + mode + " kept.wav && echo old > kept.state && chmod " +
                             mode + " kept.state",
                         R"sh("$TOOL" --seconds 0.1 --out kept.wav --state-out kept.state)sh", 0,
                         "test $(stat -c %a kept.wav) = " + mode + " -a $(stat -c %a kept.state) = " + mode +
                             " -a $(stat -c %s kept.wav) -gt 100"});
    }
    // Only tools that write a picture get the case where the audio and the picture share one name.
    if (tool.takesPicture) {
        cases.push_back({"one file named for the audio and the picture", "echo ORIG > x",
                         R"sh("$TOOL" --seconds 0.1 --out x --editor-png x)sh", 2,
                         R"sh(test "$(cat x)" = ORIG)sh" + onlyThisFile});
    }
    // Signals mid-run: the temporaries are gone, the file named is as it was,
    // and the run ends as the signal asks. env gives the run the signals'
    // default handling, which a background job of a script would not have.
    for (const auto& [signal, number] : {std::pair{"INT", 2}, std::pair{"TERM", 15}, std::pair{"HUP", 1}}) {
        // wait reports 128 plus the signal number for a run killed by that signal, e.g. 143 for
        // TERM. The 3000-second length keeps the run from finishing first. The check compares the
        // folder with the listing saved by setup, so long.state and every temporary must be gone.
        cases.push_back(
            {std::string("SIG") + signal + " mid-run", "echo OLD > long.wav",
             R"sh(env --default-signal=INT,TERM,HUP "$TOOL" --seconds 3000 --channels 1 --out long.wav --state-out long.state & run=$!
)sh" + kAwaitTemporary + "kill -" + signal + " $run; wait $run",
             128 + number, R"sh(test "$(cat long.wav)" = OLD && diff <(ls -A) "$META/before")sh"});
    }
    return cases;
}

void RunOutputCase(const OutputCase& c, const OutputTool& tool) {
    // Every failure below is labelled with the case name.
    SCOPED_TRACE(c.name);
    const TemporaryFolder scratch("zv-outputs");
    const fs::path folder = scratch / "case";
    const fs::path meta = scratch / "meta";
    fs::create_directory(folder);
    fs::create_directory(meta);
    const fs::path wrapper = meta / "tool";
    // The wrapper lets cases quote "$TOOL" as one path even when tool.command has several words.
    // Its exec keeps the process ID, so a signal sent to the background job reaches the tool
    // itself.
    std::ofstream(wrapper) << "#!/bin/sh\nexec " << tool.command << " \"$@\"\n";
    // owner_all makes the wrapper readable, writable and executable by its owner only.
    fs::permissions(wrapper, fs::perms::owner_all);
    // set -u turns unset variables into errors, and a failed cd exits with 99 so that no script
    // runs outside the case folder.
    const std::string prologue = "set -u\nexport TOOL=" + ShellQuoted(wrapper.string()) +
                                 " META=" + ShellQuoted(meta.string()) + "\ncd " + ShellQuoted(folder.string()) +
                                 " || exit 99\n";
    const auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(meta / name) << prologue << text << "\n";
        // bash rather than sh, because cases use pipefail and process substitution.
        return RunCommand("bash " + ShellQuoted((meta / name).string()));
    };
    // set -e makes any failing setup step fail the case. The listing saved last is what the signal
    // cases compare against.
    const CommandResult setup = script("setup.sh", "set -e\n" + c.setup + "\nls -A > \"$META/before\"");
    ASSERT_EQ(setup.exitCode, 0) << setup.output;
    const CommandResult run = script("run.sh", c.run);
    EXPECT_EQ(run.exitCode, c.status) << run.output;
    // The check runs even after a wrong run status, so both failures are shown.
    const CommandResult check = script("check.sh", c.check);
    // On failure, a further script lists the folder in long form beside the run's and the check's
    // output.
    EXPECT_EQ(check.exitCode, 0) << "the folder is not as it must be:\n"
                                 << script("list.sh", "ls -lA").output << "\nthe run printed:\n"
                                 << run.output << check.output;
}

} // namespace testsupport
