/*
 * Checks the two ways into an input script: parse, which turns text into a list of actions, and
 * load, which reads the text from a file first. One test follows a long valid script through to
 * the fields of its actions; a table of bad lines and a few single tests cover refusal. The
 * outcome shows in two places at once: the returned value is empty when something is wrong, and
 * the problems vector says on which line and why.
 */
#include "tools/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using tools::InputScript;
using tools::ScriptAction;
using tools::ScriptProblem;
using Kind = ScriptAction::Kind;

namespace {

TEST(InputScriptParse, EveryActionWithItsArguments) {
    std::vector<ScriptProblem> problems;
    auto script = InputScript::parse("# a comment\n"
                                     "\n"
                                     "wait 1.5\n"
                                     "wait-until scene Game_Play\n"
                                     "wait-until active Canvas/Main Menu timeout 2  # trailing\n"
                                     "  wait-until inactive LevelLock_4 timeout 0.5\r\n"
                                     "click Canvas/Play Button\n"
                                     "click-bound Selectoin car\n"
                                     "click-bound GamePause_function\n"
                                     "key Left Shift down\n"
                                     "key W up\n"
                                     "tilt 0.1 -0.5 9.8\n"
                                     "slider Canvas/Tilt#Slider 0.25\n"
                                     "autopilot on\n"
                                     "screenshot out/a b.png\n"
                                     "dump-state state.json\n"
                                     "quit\n",
                                     problems);
    // Stops the test on failure because the next line dereferences the result. The streamed reason
    // is evaluated only then, so front() is not called on the empty vector a good parse leaves.
    ASSERT_TRUE(script) << problems.front().reason;
    const auto& a = script->actions();
    // Seventeen lines of text less the comment and the blank one leave fifteen actions.
    ASSERT_EQ(a.size(), 15u);

    EXPECT_EQ(a[0].kind, Kind::Wait);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_DOUBLE_EQ(a[0].seconds, 1.5);

    EXPECT_EQ(a[1].kind, Kind::WaitScene);
    EXPECT_EQ(a[1].target, "Game_Play");
    // A wait-until without a timeout takes the default rather than waiting for ever.
    EXPECT_DOUBLE_EQ(a[1].seconds, InputScript::kDefaultTimeout);

    EXPECT_EQ(a[2].kind, Kind::WaitActive);
    EXPECT_EQ(a[2].target, "Canvas/Main Menu") << "names may hold spaces";
    EXPECT_DOUBLE_EQ(a[2].seconds, 2.0);

    // This line has leading spaces and ends in a carriage return; neither may reach the name or
    // the number.
    EXPECT_EQ(a[3].kind, Kind::WaitInactive);
    EXPECT_EQ(a[3].target, "LevelLock_4");
    EXPECT_DOUBLE_EQ(a[3].seconds, 0.5);
    EXPECT_EQ(a[3].line, 6);

    EXPECT_EQ(a[4].kind, Kind::Click);
    EXPECT_EQ(a[4].target, "Canvas/Play Button");

    EXPECT_EQ(a[5].kind, Kind::ClickBound);
    EXPECT_EQ(a[5].target, "Selectoin");
    EXPECT_EQ(a[5].argument, "car");
    // A missing argument is an empty string, not a problem.
    EXPECT_EQ(a[6].argument, "");

    EXPECT_EQ(a[7].kind, Kind::Key);
    // The last word is the direction and all before it is the key name, so the space survives.
    EXPECT_EQ(a[7].target, "Left Shift");
    EXPECT_TRUE(a[7].on);
    EXPECT_FALSE(a[8].on);

    EXPECT_EQ(a[9].kind, Kind::Tilt);
    // The comparison is exact: each parsed number must become the same float as the literal.
    EXPECT_EQ(a[9].vector, glm::vec3(0.1f, -0.5f, 9.8f));

    EXPECT_EQ(a[10].kind, Kind::Slider);
    EXPECT_EQ(a[10].target, "Canvas/Tilt#Slider") << "a '#' inside a word is no comment";
    EXPECT_FLOAT_EQ(a[10].value, 0.25f);

    EXPECT_EQ(a[11].kind, Kind::Autopilot);
    EXPECT_TRUE(a[11].on);
    EXPECT_EQ(a[12].target, "out/a b.png");
    EXPECT_EQ(a[13].kind, Kind::DumpState);
    EXPECT_EQ(a[14].kind, Kind::Quit);
}

// One row of the table: a script line and a part of the reason it must be refused with.
struct BadLine {
    const char* line;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line;
}

class InputScriptBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, IsReportedWithItsNumberAndReason) {
    std::vector<ScriptProblem> problems;
    // The bad line sits after good ones, so its number must be counted, not assumed.
    const std::string text = "wait 1\n# fine\n\n" + std::string(GetParam().line) + "\nquit\n";
    EXPECT_FALSE(InputScript::parse(text, problems));
    // Exactly one: the bad line must not set off a second report, and the good lines around it
    // must add none.
    ASSERT_EQ(problems.size(), 1u);
    // One action, one comment and one blank line come before it.
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_NE(problems[0].reason.find(GetParam().reason), std::string::npos) << problems[0].reason;
}

// Some rows fix an order of work. In 'wait-until scene timeout 3' the timeout pair is taken off
// before the name is looked for, so the name is what is missing. In 'dump-state   # no file' the
// comment goes first, which leaves no argument. 'nan' has its own row because common number
// parsers accept it.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLine,
    testing::Values(BadLine{"jump 3", "unknown action 'jump'"},
                    BadLine{"wait", "wait takes one number of seconds"},
                    BadLine{"wait soon", "'soon' is not a number of seconds"},
                    BadLine{"wait -1", "'-1' is not a number of seconds"},
                    BadLine{"wait 1 2", "wait takes one number"},
                    BadLine{"wait nan", "is not a number of seconds"},
                    BadLine{"wait-until", "wait-until takes"},
                    BadLine{"wait-until visible X", "expected scene, active or inactive"},
                    BadLine{"wait-until scene", "takes a scene name"},
                    BadLine{"wait-until scene timeout 3", "takes a scene name"},
                    BadLine{"wait-until scene A B", "one scene name"},
                    BadLine{"wait-until active X timeout later", "timeout 'later'"},
                    BadLine{"wait-until active", "takes an object path"},
                    BadLine{"click", "click takes an object path"},
                    BadLine{"click-bound", "takes an operation name"},
                    BadLine{"key W", "key takes a key name and down or up"},
                    BadLine{"key W pressed", "expected down or up"},
                    BadLine{"key Hyperspace down", "unknown key 'Hyperspace'"},
                    BadLine{"tilt 1 2", "three numbers"},
                    BadLine{"tilt 1 2 z", "'z' is not a number"},
                    BadLine{"slider Canvas/S", "takes an object path and a value"},
                    BadLine{"slider Canvas/S half", "'half' is not a number"},
                    BadLine{"autopilot maybe", "autopilot takes on, off, human or human-touch"},
                    BadLine{"screenshot", "takes a file name"},
                    BadLine{"dump-state   # no file", "takes a file name"},
                    BadLine{"quit now", "quit takes nothing"}));

TEST(InputScriptParse, EveryBadLineIsReportedNotOnlyTheFirst) {
    std::vector<ScriptProblem> problems;
    // The good line between the two bad ones shows that parsing goes on after a fault and keeps
    // counting.
    EXPECT_FALSE(InputScript::parse("wait x\nquit\nclick\n", problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[1].line, 3);
}

TEST(InputScriptParse, AMissingFileIsAProblem) {
    std::vector<ScriptProblem> problems;
    // load reports through the same vector as parse, so a caller has one place to look.
    EXPECT_FALSE(InputScript::load("no/such/script.txt", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].reason.find("cannot read no/such/script.txt"), std::string::npos);
}

// What never ends or is no script is refused before a byte of it is parsed.
TEST(InputScriptParse, OnlyARegularFileOfSaneSizeIsRead) {
    const std::string big = testing::TempDir() + "big-script.txt";
    {
        // The block closes the stream, which flushes it, before load looks at the size.
        std::ofstream out(big, std::ios::binary | std::ios::trunc);
        const std::string line = "wait 1\n";
        // n counts bytes, not lines. At 7 bytes a line the loop stops at 5242881 bytes, past the 4
        // MiB limit. Each line is a valid action, so only the size can be the cause of refusal.
        for (std::size_t n = 0; n < 5 * 1024 * 1024; n += line.size())
            out << line;
    }
    struct Case {
        std::string file;
        const char* reason;
    };
    // The two devices give bytes without end, so a reader that went for the content first would
    // hang here instead of failing. The temporary directory stands for a path that exists but is
    // no file.
    for (const Case& c :
         {Case{"/dev/zero", "not a regular file"}, Case{"/dev/urandom", "not a regular file"},
          Case{testing::TempDir(), "not a regular file"}, Case{big, "larger than 4 MiB"}}) {
        std::vector<ScriptProblem> problems;
        EXPECT_FALSE(InputScript::load(c.file, problems)) << c.file;
        ASSERT_EQ(problems.size(), 1u) << c.file;
        EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos) << problems[0].reason;
    }
    std::remove(big.c_str());
}

} // namespace
