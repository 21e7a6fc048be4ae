// The driver's include: an included file's lines run in its place, files include others beside
// them, every fault names the file and line it is in and where that file came in, and a file
// that comes back into its own include chain is refused before anything runs.
#include "engine/host/driver.h"
#include "engine/host/host_fixture.h"
#include "support/fixture_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A driver on a headless host with two small commands, its output kept in log and the spoken words
// in said. The log is declared before the driver because the driver is constructed with it.
struct IncludeScene : host_test::Headless {
    std::ostringstream log;
    eng::Driver driver{*host, log};
    std::vector<std::string> said;

    // "say WORD" records WORD; "fail" fails.
    IncludeScene() {
        // A command has two stages: the outer function checks the arguments and returns the step
        // to run later. That split lets a wrong argument count stop the script before any step has
        // run.
        driver.addCommand("say", [this](const eng::DriverArgs& a) {
            a.expectCount(1, 1);
            // The step holds its own copy of the word, so it does not depend on the argument
            // object when it runs.
            return [this, w = a.word(0)] {
                said.push_back(w);
                return eng::DriverResult::ok();
            };
        });
        driver.addCommand("fail", [](const eng::DriverArgs&) {
            return [] { return eng::DriverResult::fail("success", "a failure"); };
        });
    }
    // Files go below one scripts folder, with main.txt at its top, so a name in an include line
    // can be followed from there.
    std::filesystem::path write(const std::string& rel, const std::string& text) {
        const auto p = dir.path() / "scripts" / rel;
        test::writeFixture(p, text);
        return p;
    }
    int runMain(const std::string& text) { return driver.runFile(write("main.txt", text)); }
};

TEST(DriverInclude, TheIncludedLinesRunInPlace) {
    IncludeScene d;
    d.write("opening.txt", "say b\n# a comment\nsay c\n");
    // Including the same file twice in a row is no loop, since the first pass is over before the
    // second starts.
    ASSERT_EQ(d.runMain("say a\ninclude opening.txt\nsay d\ninclude opening.txt\n"), 0) << d.log.str();
    EXPECT_EQ(d.said, (std::vector<std::string>{"a", "b", "c", "d", "b", "c"}));
}

TEST(DriverInclude, IncludesNestAndNameFilesBesideTheOneThatIncludesThem) {
    IncludeScene d;
    // The name steps/inner.txt is looked up from common/, where this file lies, not from the
    // folder of main.txt.
    d.write("common/opening.txt", "say open\ninclude steps/inner.txt\n");
    d.write("common/steps/inner.txt", "say inner\n");
    ASSERT_EQ(d.runMain("include common/opening.txt\nsay end\n"), 0) << d.log.str();
    EXPECT_EQ(d.said, (std::vector<std::string>{"open", "inner", "end"}));
}

// One faulty script with its expected outcome. The exit status is 1 when a step fails while
// running and 2 when the script is refused before it starts.
struct FaultCase {
    const char* name;
    std::map<std::string, std::string> files;  // besides main.txt
    const char* main;
    int exit;
    const char* log;  // the log's first line
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class DriverIncludeFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DriverIncludeFault, NamesTheFileAndLineAndRunsNothingBeforeASyntaxFault) {
    const auto& c = GetParam();
    IncludeScene d;
    for (const auto& [name, text] : c.files) d.write(name, text);
    EXPECT_EQ(d.runMain(c.main), c.exit);
    const std::string log = d.log.str();
    // Only the first line is compared; if there is no line break, find gives npos and substr takes
    // the whole log.
    EXPECT_EQ(log.substr(0, log.find('\n')), c.log);
    // Each refused script that has a good line, such as "say go", puts it ahead of the fault, so
    // an empty list shows that nothing ran. With status 1 the earlier lines have run, so no such
    // check applies.
    if (c.exit == 2) {
        EXPECT_TRUE(d.said.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DriverIncludeFault,
    ::testing::Values(
        FaultCase{"failure", {{"a/one.txt", "say x\ninclude two.txt\n"}, {"a/two.txt", "say y\nfail\n"}},
                  "say go\ninclude a/one.txt\n", 1,
                  "a/two.txt line 2, included at a/one.txt line 2, included at line 2: fail"},
        FaultCase{"unknown command", {{"one.txt", "say x\njump 3\n"}}, "say go\ninclude one.txt\n", 2,
                  "one.txt line 2, included at line 2: unknown command \"jump\""},
        FaultCase{"bad arguments", {{"one.txt", "say\n"}}, "say go\ninclude one.txt\n", 2,
                  "one.txt line 1, included at line 2: say: takes 1 argument, got 0"},
        FaultCase{"unclosed quote", {{"one.txt", "say \"x\n"}}, "say go\ninclude one.txt\n", 2,
                  "one.txt line 1: unclosed quote, included at line 2"},
        FaultCase{"missing file", {}, "say go\ninclude none.txt\n", 2,
                  "line 2: include none.txt: cannot read none.txt"},
        FaultCase{"no file named", {}, "include\n", 2, "line 1: include: include takes 1 argument, got 0"},
        FaultCase{"two files named", {}, "include a.txt b.txt\n", 2,
                  "line 1: include a.txt b.txt: include takes 1 argument, got 2"},
        FaultCase{"itself", {}, "say go\ninclude main.txt\n", 2,
                  "line 2: include main.txt: include loop: main.txt is already being included"},
        FaultCase{"a loop of two", {{"one.txt", "include sub/two.txt\n"}, {"sub/two.txt", "include ../one.txt\n"}},
                  "include one.txt\n", 2,
                  "sub/two.txt line 1, included at one.txt line 1, included at line 1: include ../one.txt: include "
                  "loop: ../one.txt is already being included"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the spaces are
        // replaced; the case names must stay distinct after that.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

} // namespace
