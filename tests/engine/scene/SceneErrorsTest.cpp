/*
 * Feeds broken, oversized and badly named scenes to SceneFiles and compares the full error text. A
 * table of scene texts runs through one parameterized test, which also checks that the error is
 * logged once and that no live component or object remains. Small builders wrap a fragment in the
 * JSON around it, so a row shows little more than its faulty part. The tests after the table cover
 * nesting depth, file size, file names and an engine that lacks a component type.
 */
#include "tests/engine/scene/LoaderFixture.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row: a whole scene file and the exact error it must give, file name and position included.
struct BadFile {
    std::string text;
    std::string message;
};
// GoogleTest finds this through the argument's namespace and prints the scene text when a row
// fails, instead of the raw bytes of the struct.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.text;
}

// One object "A" holding a Probe with the given fields, beside an empty object "B".
std::string probeWith(const std::string& fields) {
    // The fields follow a comma, so there must be at least one. "A" is object 0 and the Probe its
    // component 0, the position that kAt spells out.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", )" + fields +
           R"(}]}, {"name": "B"}]})";
}
// Must stay ahead of kBadFiles: globals in one source file are initialised in order, and the
// table's rows are built from this string.
const std::string kAt = "Bad.json: /objects/0/components/0/";

std::string objectWith(const std::string& keys) {
    return R"({"objects": [{"name": "A", )" + keys + "}]}";
}
// The argument opens with the value of "use" and may go on with further keys: "$Car", "children":
// [] puts a second key beside it.
std::string use(const std::string& keys) {
    return R"({"objects": [{"use": )" + keys + "}]}";
}

// Syntax errors count bytes from 1: in {"objects": []} x the stray x is byte 17, and a text of two
// spaces and a newline fails at byte 4, one past its end. Most other positions are JSON pointers,
// where "/" in a key is written ~1 and "~" is written ~0, so the key a/b~ shows as a~1b~0. An
// error inside a template carries the file and pointer of each level, from the scene down to the
// faulty file.
const std::vector<BadFile> kBadFiles = {
    // The document.
    {"not json", "Bad.json: not JSON (syntax error at byte 2)"},
    {R"({"objects": []} x)", "Bad.json: not JSON (syntax error at byte 17)"},
    {"", "Bad.json: not JSON (the file is empty)"},
    {"  \n", "Bad.json: not JSON (syntax error at byte 4)"},
    {R"({"objects": [1e999]})", "Bad.json: the number 1e999 at byte 14 is not finite"},
    {"[]", "Bad.json: the root must be an object"},
    {R"({"object": {"name": "A"}})", "Bad.json: missing \"objects\""},
    {R"({"objects": [], "extra": 1})", "Bad.json: /extra: unknown key \"extra\""},
    {R"({"objects": {}})", "Bad.json: /objects: expected an array"},
    // Objects.
    {R"({"objects": [5]})", "Bad.json: /objects/0: expected an object"},
    {R"({"objects": [{"tag": "x"}]})", "Bad.json: /objects/0: missing \"name\""},
    {R"({"objects": [{"name": 5}]})", "Bad.json: /objects/0/name: expected a string"},
    {R"({"objects": [{"name": "a/b"}]})",
     "Bad.json: /objects/0/name: a name must not be empty or contain \"/\" or \"#\""},
    {objectWith(R"("tag": 1)"), "Bad.json: /objects/0/tag: expected a string"},
    {objectWith(R"("active": "yes")"), "Bad.json: /objects/0/active: expected true or false"},
    {objectWith(R"("componets": [])"), "Bad.json: /objects/0/componets: unknown key \"componets\""},
    {objectWith(R"("a/b~": 1)"), "Bad.json: /objects/0/a~1b~0: unknown key \"a/b~\""},
    {objectWith(R"("transform": [])"), "Bad.json: /objects/0/transform: expected an object"},
    {objectWith(R"("transform": {"position": [1, 2]})"),
     "Bad.json: /objects/0/transform/position: expected an array of 3 numbers"},
    {objectWith(R"("transform": {"scale": [1, 2, "3"]})"),
     "Bad.json: /objects/0/transform/scale: expected a number"},
    {objectWith(R"("transform": {"pos": [1, 2, 3]})"),
     "Bad.json: /objects/0/transform/pos: unknown key \"pos\""},
    {objectWith(R"("children": {})"), "Bad.json: /objects/0/children: expected an array"},
    {objectWith(R"("children": [{"name": "B", "children": [7]}])"),
     "Bad.json: /objects/0/children/0/children/0: expected an object"},
    // Components and their fields.
    {objectWith(R"("components": {})"), "Bad.json: /objects/0/components: expected an array"},
    {objectWith(R"("components": [{"count": 1}])"),
     "Bad.json: /objects/0/components/0: missing \"type\""},
    {objectWith(R"("components": [{"type": 3}])"),
     "Bad.json: /objects/0/components/0/type: expected a string"},
    {objectWith(R"("components": [{"type": "Nope"}])"),
     "Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
    {objectWith(R"("rect": {"type": "Probe"})"),
     "Bad.json: /objects/0/rect/type: RectTransform has no field \"type\""},
    {objectWith(R"("rect": {"anchor": [0.5, 2]})"),
     "Bad.json: /objects/0/rect/anchor: 2 is out of range [0, 1]"},
    {probeWith(R"("speeed": 1)"), kAt + "speeed: Probe has no field \"speeed\""},
    {probeWith(R"("enabled": 0)"), kAt + "enabled: expected true or false"},
    {probeWith(R"("count": "3")"), kAt + "count: expected a number"},
    {probeWith(R"("count": 1.5)"), kAt + "count: expected a whole number"},
    {probeWith(R"("count": -1e6)"), kAt + "count: -1e+06 is out of range [-1000, 1000]"},
    {probeWith(R"("speed": 101)"), kAt + "speed: 101 is out of range [0, 100]"},
    {probeWith(R"("flag": 1)"), kAt + "flag: expected true or false"},
    {probeWith(R"("color": "#ff00zz")"), kAt + "color: bad hex digit in colour \"#ff00zz\""},
    {probeWith(R"("numbers": [1, 2, 3.5])"), kAt + "numbers/2: expected a whole number"},
    // References.
    {probeWith(R"("target": 5)"),
     kAt + "target: expected a reference (\"@path\", \"$template\") or null"},
    {probeWith(R"("target": "B")"),
     kAt + "target: \"B\" is not a reference (\"@path\", \"@path#Type\" or \"$template\")"},
    {probeWith(R"("target": "@Nobody")"), kAt + "target: no object \"@Nobody\""},
    {probeWith(R"("target": "@A/")"), kAt + "target: no object \"@A/\""},
    {probeWith(R"("target": "@./Nope")"), kAt + "target: no object \"@./Nope\""},
    {probeWith(R"("target": "@A#Nope")"),
     kAt + "target: unknown component type \"Nope\" in \"@A#Nope\""},
    {probeWith(R"("target": "@A#Marker")"), kAt + "target: no Marker component on \"A\""},
    {probeWith(R"("peer": "@B")"), kAt + "peer: \"@B\" is not of the field's type"},
    {probeWith(R"("items": ["@A", "@A/Missing"])"), kAt + "items/1: no object \"@A/Missing\""},
    {probeWith(R"("items": ["$Car", "$Car2_truck"])"), kAt + "items/1: no template \"Car2_truck\""},
    {probeWith(R"("target": "$../secret")"), kAt + "target: bad template name \"../secret\""},
    {R"({"objects": [{"name": "A"}, {"name": "A"},
                     {"name": "C", "components": [{"type": "Probe", "target": "@A"}]}]})",
     "Bad.json: /objects/2/components/0/target: \"@A\" is ambiguous: 2 roots named \"A\""},
    {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]},
                     {"name": "C", "components": [{"type": "Probe", "target": "@A/B"}]}]})",
     "Bad.json: /objects/1/components/0/target: \"@A/B\" is ambiguous: 2 objects named \"B\" "
     "under \"A\""},
    // Operations.
    {probeWith(R"("onClick": {"target": "@A#Probe", "op": "Nope"})"),
     kAt + "onClick: type Probe has no operation \"Nope\""},
    {probeWith(R"("onClick": {"target": "@A", "op": "Ping"})"),
     kAt + "onClick: the target \"@A\" must name a component (\"@path#Type\")"},
    {probeWith(R"("onClick": {"target": "@A#Probe", "op": "Bump", "arg": "x"})"),
     kAt + "onClick: argument of Bump: expected a number"},
    {probeWith(R"("onClick": {"target": "@A#Probe", "op": "Bump", "arg": 1e20})"),
     kAt + "onClick: argument of Bump: 1e+20 is out of range [-2.14748e+09, 2.14748e+09]"},
    {probeWith(R"("onClick": {"target": "@A#Probe", "op": "Ping", "when": 1})"),
     kAt + "onClick: unknown key \"when\" in an operation binding"},
    // Templates.
    {use(R"("Car")"), "Bad.json: /objects/0/use: expected \"$TemplateName\""},
    {use(R"("$Car", "children": [])"),
     "Bad.json: /objects/0/children: unknown key \"children\" beside \"use\""},
    {use(R"("$Car", "name": "")"),
     "Bad.json: /objects/0/name: a name must not be empty or contain \"/\" or \"#\""},
    {use(R"("$Car", "transform": {"rotation": [0, 0]})"),
     "Bad.json: /objects/0/transform/rotation: expected an array of 3 numbers"},
    {use(R"("$Nope")"), "Bad.json: /objects/0/use: no template \"Nope\""},
    {use(R"("$Broken")"), "Bad.json: /objects/0/use: template \"Broken\": Broken.json: "
                          "/object/children/1/name: expected a string"},
    {use(R"("$WrongRoot")"),
     "Bad.json: /objects/0/use: template \"WrongRoot\": WrongRoot.json: missing \"object\""},
    {use(R"("$Cycle_A")"),
     "Bad.json: /objects/0/use: template \"Cycle_A\": Cycle_A.json: /object/children/0/use: "
     "template \"Cycle_B\": Cycle_B.json: /object/children/0/use: template cycle Cycle_A -> "
     "Cycle_B -> Cycle_A"},
    {use(R"("$Self")"), "Bad.json: /objects/0/use: template \"Self\": Self.json: "
                        "/object/children/0/use: template cycle Self -> Self"},
    {probeWith(R"("target": "$SelfField")"),
     kAt + "target: template \"SelfField\": SelfField.json: /object/components/0/target: "
           "template cycle SelfField -> SelfField"},
};

// GoogleTest builds the fixture anew for each row, so the log and the scene hold no traces of the
// row before.
class BadFileTest : public ::testing::TestWithParam<BadFile>, public scenetest::LoaderFixture {};

TEST_P(BadFileTest, FailsWithOneExactErrorAndWakesNothing) {
    const BadFile& bad = GetParam();
    EXPECT_FALSE(files.loadSceneText(engine, "Bad.json", bad.text));
    EXPECT_EQ(files.lastError(), bad.message);
    // The first count rules out extra errors; the second shows that the one logged is the expected
    // text.
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 1u);
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error, bad.message), 1u);
    EXPECT_EQ(engine.liveComponentCount(), 0u);
    // A failed load may leave objects in the scene's list, but then each has to be marked
    // destroyed; an empty list passes as well.
    for (const auto& o : engine.scene().objects())
        EXPECT_TRUE(o->destroyed()) << o->path();
}

// Rows get their index as test name, so a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, BadFileTest, ::testing::ValuesIn(kBadFiles));

class SceneLimitsTest : public ::testing::Test, public scenetest::LoaderFixture {
  protected:
    bool load(const std::string& text) { return files.loadSceneText(engine, "Big.json", text); }
};

TEST_F(SceneLimitsTest, NestingIsLimitedOnTheRawBytesAndStringsDoNotCount) {
    // 64 levels pass the depth check: the complaint is about the root being an array. In the next
    // case the 65th bracket is the first one too deep, at byte 65 counted from 1.
    EXPECT_FALSE(load(std::string(64, '[') + std::string(64, ']')));
    EXPECT_EQ(files.lastError(), "Big.json: the root must be an object");
    EXPECT_FALSE(load(std::string(65, '[') + std::string(65, ']')));
    EXPECT_EQ(files.lastError(), "Big.json: nesting deeper than 64 levels at byte 65");
    // Far too deep to parse recursively, and unbalanced: refused before any parsing.
    EXPECT_FALSE(load(std::string(1'000'000, '{')));
    EXPECT_EQ(files.lastError(), "Big.json: nesting deeper than 64 levels at byte 65");

    const std::string brackets(100, '[');
    // The 100 brackets would break the limit if those inside a string counted. The escaped quote
    // must not end the string either, or the brace after it would be taken for structure.
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "tag": ")" + brackets + R"(\"{"}]})"))
        << files.lastError();
    // The tag comes back unescaped: 100 brackets, a quote and a brace.
    EXPECT_EQ(engine.scene().find("A")->tag(), brackets + "\"{");
}

TEST_F(SceneLimitsTest, FilesUpTo16MiBLoadAndLargerOnesAreNotRead) {
    std::string text = R"({"objects": [{"name": "A"}]})";
    // Blanks after the root are valid JSON, so the padding changes the size alone. 16 << 20 is
    // 16777216 bytes, exactly the limit, and the one blank added below goes over it.
    text.resize(std::size_t{16} << 20, ' ');
    EXPECT_TRUE(load(text)) << files.lastError();
    text.push_back(' ');
    EXPECT_FALSE(load(text));
    EXPECT_EQ(files.lastError(), "Big.json: the file is larger than 16 MiB");

    // mkdtemp replaces the six X in place, which is why it gets the string's own writable buffer.
    std::string dir = (fs::temp_directory_path() / "ap-scene-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // A directory bearing a scene's file name: the path exists but cannot be read as a file, so
    // the error differs from the one for a missing scene.
    fs::create_directories(dir + "/scenes/Folder.json");
    // The stream is a temporary, flushed and closed at the end of this statement, so the text,
    // still one byte over the limit, is on disk before loadScene looks.
    std::ofstream(dir + "/scenes/Huge.json", std::ios::binary) << text;
    eng::SceneFiles here(dir);
    EXPECT_FALSE(here.loadScene(engine, "Huge"));
    EXPECT_EQ(here.lastError(), "Huge.json: the file is larger than 16 MiB");
    EXPECT_FALSE(here.loadScene(engine, "Folder"));
    EXPECT_EQ(here.lastError(), "Folder.json: cannot read the file");
    fs::remove_all(dir);
}

TEST_F(SceneLimitsTest, MissingOrBadlyNamedFilesAndUnregisteredRect) {
    // A well-formed name without a file gives "no scene", while a name that climbs through
    // folders, or an empty one, is refused as a name.
    EXPECT_FALSE(files.loadScene(engine, "Nope"));
    EXPECT_EQ(files.lastError(), "Nope.json: no scene \"Nope\"");
    EXPECT_FALSE(files.loadScene(engine, "../scenes/Level"));
    EXPECT_EQ(files.lastError(), "../scenes/Level.json: not a valid scene name");
    EXPECT_FALSE(files.loadScene(engine, ""));
    EXPECT_EQ(files.lastError(), ".json: not a valid scene name");
    std::string error;
    EXPECT_EQ(files.templateNamed(engine, "", error), nullptr);
    EXPECT_EQ(error, "bad template name \"\"");
    // One for each failed loadScene above; templateNamed hands its error back through the argument
    // and adds none to the log.
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 3u);

    // A second engine whose registerTypes call, given false, leaves RectTransform out, so the
    // "rect" key has no type to build. The error is still read from files, which serves both
    // engines.
    eng::Engine bare;
    bare.log().setPrinting(false);
    scenetest::registerTypes(bare.registry(), false);
    EXPECT_FALSE(
        files.loadSceneText(bare, "Ui.json", R"({"objects": [{"name": "A", "rect": {}}]})"));
    EXPECT_EQ(files.lastError(),
              "Ui.json: /objects/0/rect: no component type \"RectTransform\" is registered");
}

} // namespace
