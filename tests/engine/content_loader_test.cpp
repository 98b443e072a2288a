/*
 * Loads templates and scenes from JSON text held in memory and checks both what gets built and the
 * exact problems reported. The test components declare one field of nearly every kind a content
 * file can fill, and the fixture registers them and owns the library and the error list that the
 * loads append to. A load either gives a usable template or nothing, with each problem written as
 * file, JSON pointer and reason. Tables of cases then go through numbers, chains of templates that
 * instance one another, and asset paths. The last test uses a real folder to check how asset names
 * become files.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"
#include "support/temp_folder.hpp"

namespace Engine {
// Declared in namespace Engine so that the EnumInfo specialization can follow in the same block.
enum class TestMode { Calm = 0, Angry = 1 };
template <>
struct EnumInfo<TestMode> {
  // Content may give either the name or the number, and a value in neither list is refused with
  // the names shown.
  static constexpr EnumValue values[] = {{"Calm", 0}, {"Angry", 1}};
};
}  // namespace Engine

namespace {
using namespace Engine;

// A small component for references to point at and for the order of creation to be seen through.
struct TestGun : Component {
  float Rate = 2;
  // What Rate was when Awake ran. It would be 2, the default, if the fields were filled in
  // afterwards.
  int awakeSeenRate = 0;
  static void DeclareFields(Fields<TestGun>& f) { ENGINE_FIELD(f, TestGun::Rate).Min(0); }
  void Awake() override { awakeSeenRate = int(Rate); }
};

// A plain record, not a component: it declares fields the same way and is read as an element of a
// list.
struct Stage {
  float Damage = 1;
  int Count = 1;
  static void DeclareFields(Fields<Stage>& f) {
    ENGINE_FIELD(f, Stage::Damage);
    ENGINE_FIELD(f, Stage::Count);
  }
};

// One field for each kind of asset path, and a list of them. The type of the field decides which
// folder and file extensions are looked up, so the JSON holds just a string.
struct TestLooks : Component {
  SpritePath Sprite;
  FontPath Font;
  SoundPath Sound;
  MusicPath Music;
  std::vector<SpritePath> Frames;
  static void DeclareFields(Fields<TestLooks>& f) {
    ENGINE_FIELD(f, TestLooks::Sprite);
    ENGINE_FIELD(f, TestLooks::Font);
    ENGINE_FIELD(f, TestLooks::Sound);
    ENGINE_FIELD(f, TestLooks::Music);
    ENGINE_FIELD(f, TestLooks::Frames);
  }
};

// Covers plain values, an enum, vectors, references to objects and components, lists of both
// references and records, and a template. The defaults are nonzero where a test needs to tell
// "left out" from "read as zero".
struct TestShip : Component {
  float Speed = 5;
  int Lives = 3;
  bool Shielded = false;
  TestMode Mode = TestMode::Calm;
  std::string Label = "ship";
  Vector2 Offset;
  Rect Field;
  GameObject* Muzzle = nullptr;
  // Content names the component's object, either as a bare path or as an object with "object" and
  // "component". Both forms are used below.
  Ref<TestGun> Gun;
  std::vector<Ref<TestGun>> Guns;
  std::vector<Stage> Stages;
  // Refers to another template without building it, which is why a template can name itself here.
  TemplateRef Bullet;
  static void DeclareFields(Fields<TestShip>& f) {
    ENGINE_FIELD(f, TestShip::Speed);
    // A negative number of lives is a problem in the file and is not raised to 0, as the field
    // isn't declared Clamped.
    ENGINE_FIELD(f, TestShip::Lives).Min(0);
    ENGINE_FIELD(f, TestShip::Shielded);
    ENGINE_FIELD(f, TestShip::Mode);
    ENGINE_FIELD(f, TestShip::Label);
    ENGINE_FIELD(f, TestShip::Offset);
    ENGINE_FIELD(f, TestShip::Field);
    ENGINE_FIELD(f, TestShip::Muzzle);
    ENGINE_FIELD(f, TestShip::Gun);
    ENGINE_FIELD(f, TestShip::Guns);
    ENGINE_FIELD(f, TestShip::Stages);
    ENGINE_FIELD(f, TestShip::Bullet);
  }
};

class ContentLoaderTest : public ::testing::Test {
 protected:
  // The root folder doesn't exist, so a template that no test added is reported as not found.
  // Components go into the shared registry, where the loader looks types up.
  ContentLoaderTest() : library("/nonexistent-content-root") {
    ENGINE_REGISTER(ComponentRegistry::Instance(), TestShip);
    ENGINE_REGISTER(ComponentRegistry::Instance(), TestGun);
    ENGINE_REGISTER(ComponentRegistry::Instance(), TestLooks);
    library.AddFile("templates/bullet", R"({"name": "Bullet"})");
  }
  World world;
  ContentLibrary library;
  // Loads append to this list and don't clear it, so a test that loads several times clears it in
  // between.
  std::vector<std::string> errors;
};

TEST_F(ContentLoaderTest, TemplateFieldsAndReferencesReachTheInstance) {
  library.AddFile("templates/ship", R"({
    "name": "Ship", "position": [1, 2, 3],
    "components": [{"type": "TestShip", "Speed": 7.5, "Mode": "Angry", "Lives": 2,
                    "Offset": [1, -1], "Field": {"x": 1, "y": 2, "width": 3, "height": 4},
                    "Muzzle": "Guns/Left", "Gun": {"object": "Guns/Right", "component": "TestGun"},
                    "Guns": ["Guns/Left", "Guns/Right"], "Stages": [{"Damage": 2}, {"Count": 4}],
                    "Bullet": "templates/bullet"}],
    "children": [{"name": "Guns", "children": [
        {"name": "Left", "components": [{"type": "TestGun", "Rate": 4}]},
        {"name": "Right", "components": [{"type": "TestGun"}]}]}]
  })");
  auto t = library.LoadTemplate("templates/ship", errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  GameObject* a = Instantiate(TemplateRef(t));
  // A second instance from the same template, there to prove that the first one's references don't
  // lead into it.
  GameObject* b = Instantiate(TemplateRef(t));
  auto* ship = a->GetComponent<TestShip>();
  ASSERT_NE(ship, nullptr);
  EXPECT_FLOAT_EQ(ship->Speed, 7.5f);
  EXPECT_EQ(ship->Mode, TestMode::Angry);
  EXPECT_EQ(ship->Label, "ship");  // left out: keeps the code default
  EXPECT_EQ(ship->Field, (Rect{1, 2, 3, 4}));
  ASSERT_EQ(ship->Stages.size(), 2u);
  EXPECT_FLOAT_EQ(ship->Stages[0].Damage, 2);
  EXPECT_EQ(ship->Stages[1].Count, 4);
  // The second stage gives only Count, so its Damage keeps the default of 1.
  EXPECT_EQ(ship->Stages[1].Damage, 1);
  EXPECT_EQ(ship->Bullet.Path(), "templates/bullet");
  // References point into the same copy, not into another one.
  ASSERT_NE(ship->Muzzle, nullptr);
  EXPECT_EQ(ship->Muzzle->name, "Left");
  EXPECT_TRUE(ship->Muzzle->transform().IsChildOf(a->transform()));
  ASSERT_TRUE(ship->Gun);
  EXPECT_TRUE(ship->Gun->transform().IsChildOf(a->transform()));
  // A reference resolved once for the template and shared by its instances would fail one of these
  // two checks.
  EXPECT_FALSE(ship->Gun->transform().IsChildOf(b->transform()));
  ASSERT_EQ(ship->Guns.size(), 2u);
  EXPECT_FLOAT_EQ(ship->Guns[0]->Rate, 4);
  // Fields are set before the creation step runs.
  EXPECT_EQ(ship->Guns[0]->awakeSeenRate, 4);
  EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
}

// One load must bring out all the problems at once, so that someone fixing a file sees the whole
// list and not just the first.
TEST_F(ContentLoaderTest, BrokenSceneReportsEveryProblemWithItsPointer) {
  library.AddFile("scenes/broken", R"({"objects": [
    {"name": "A", "components": [
      {"type": "TestShip", "Speeed": 1, "Lives": "three", "Mode": "Furious", "Muzzle": "Nowhere",
       "Bullet": "templates/missing", "Gun": "B", "Offset": [1]},
      {"type": "NoSuchThing"}]},
    {"name": "B", "colour": 1}
  ]})");
  EXPECT_FALSE(library.LoadScene("scenes/broken", errors));
  std::vector<std::string> expected = {
      "scenes/broken.json: /objects/0/components/1/type: unknown component type \"NoSuchThing\"",
      "scenes/broken.json: /objects/1/colour: unknown field \"colour\"",
      "scenes/broken.json: /objects/0/components/0/Speeed: unknown field \"Speeed\"",
      "scenes/broken.json: /objects/0/components/0/Lives: expected a whole number, got a string",
      "scenes/broken.json: /objects/0/components/0/Mode: bad enum value \"Furious\" (allowed: "
      "Calm, Angry)",
      "scenes/broken.json: /objects/0/components/0/Muzzle: no object \"Nowhere\" in this file",
      "scenes/broken.json: /objects/0/components/0/Bullet: template \"templates/missing\" cannot "
      "be used",
      "templates/missing.json: /: file not found",
      "scenes/broken.json: /objects/0/components/0/Gun: object \"B\" has no component of the "
      "needed type",
      "scenes/broken.json: /objects/0/components/0/Offset: expected 2 numbers, got 1",
  };
  // Looks for each message wherever it stands, so the order of the checks is free to change.
  for (auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
  // With the search above, equal counts mean that no further problem was reported.
  EXPECT_EQ(errors.size(), expected.size());
}

// Each text must be refused with a message that says where, whether it fails as JSON, as a
// component field or as a path that leaves the content folder.
TEST_F(ContentLoaderTest, MalformedAndHostileFilesAreRefusedWithoutCrashing) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\n  \"name\": \"X\",\n  \"components\": [\n}",
       "templates/t.json: /: malformed JSON at line 4, column 1"},
      {"", "templates/t.json: /: malformed JSON at line 1, column 1"},
      {"[1, 2]", "templates/t.json: /: expected an object, got an array"},
      {"{\"components\": [{\"type\": \"TestShip\", \"Lives\": -1}]}",
       "templates/t.json: /components/0/Lives: value -1 is below the minimum 0"},
      {"{\"components\": [{\"type\": \"TestShip\", \"Lives\": 99999999999}]}",
       "templates/t.json: /components/0/Lives: number out of range"},
      {"{\"components\": [{\"type\": \"TestShip\", \"Bullet\": \"../../etc/passwd\"}]}",
       "../../etc/passwd.json: /: a template path names a file inside the content folder"},
  };
  for (const Case& c : cases) {
    // A message left from the round before could otherwise satisfy this one.
    errors.clear();
    // The same path every time, so the new text has to take the place of the last.
    library.AddFile("templates/t", c.text);
    EXPECT_FALSE(library.LoadTemplate("templates/t", errors)) << c.text;
    bool found = false;
    // Compares the start only, since the parser or the range check may add its own detail after
    // it.
    for (auto& e : errors) found = found || e.rfind(c.expected, 0) == 0;
    EXPECT_TRUE(found) << c.expected << "\n got: " << (errors.empty() ? "nothing" : errors.front());
  }
  errors.clear();
  // Nested a hundred thousand deep: a reader that recursed once per bracket could run out of
  // stack. The wording isn't checked, just that it is refused with some problem.
  library.AddFile("templates/t", std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_FALSE(library.LoadTemplate("templates/t", errors));
  ASSERT_FALSE(errors.empty());
  // A string never closed is quoted by its start only, not the megabyte after it.
  errors.clear();
  // The opening text is 10 characters and 1 << 20 is 1048576, so the input ends after column
  // 1048586 and the error is placed at 1048587.
  library.AddFile("templates/t", "{\"name\": \"" + std::string(1 << 20, 'x'));
  EXPECT_FALSE(library.LoadTemplate("templates/t", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("templates/t.json: /: malformed JSON at line 1, column 1048587", 0), 0u)
      << errors[0].substr(0, 200);
  EXPECT_LT(errors[0].size(), 300u);
}

// One row is a fragment of JSON and the single problem it must cause, so a number that is refused
// may not set off further messages.
struct NumberCase {
  const char* name;
  const char* fields;    // TestShip fields, or object keys when they start with "object:"
  const char* expected;  // the one problem, "" when the file loads
};

// Takes the library, world and error list from the fixture above and adds the case as a parameter.
class ContentNumberTest : public ContentLoaderTest,
                          public ::testing::WithParamInterface<NumberCase> {};

// Every number goes through one reader: it must be finite and fit the field it lands in. Box2D
// aborts on an infinite position, and a wrapped integer is a different value.
TEST_P(ContentNumberTest, ANumberMustBeFiniteAndFitItsField) {
  std::string fields = GetParam().fields;
  // Puts the fragment either inside a TestShip component or, after dropping the 7 characters of
  // "object:", straight into the root object.
  std::string text = fields.rfind("object:", 0) == 0
                         ? "{" + fields.substr(7) + "}"
                         : R"({"components": [{"type": "TestShip", )" + fields + "}]}";
  library.AddFile("templates/t", text);
  auto t = library.LoadTemplate("templates/t", errors);
  std::string expected = GetParam().expected;
  if (expected.empty()) {
    // The error list is read only when the load failed, so it can't be empty there.
    ASSERT_TRUE(t) << errors.front();
    auto* ship = Instantiate(TemplateRef(t))->GetComponent<TestShip>();
    // 2.0 is accepted for a whole number because it has no fraction, and the number 1 for the enum
    // because it is Angry's.
    EXPECT_EQ(ship->Lives, 2);
    EXPECT_EQ(ship->Mode, TestMode::Angry);
    return;
  }
  EXPECT_FALSE(t);
  // Exactly one, or the comparison below could pass while other problems went unseen.
  ASSERT_EQ(errors.size(), 1u) << text;
  EXPECT_EQ(errors.front(), "templates/t.json: " + expected);
}

// The limits are met in layers. 1e999 doesn't fit a double, so parsing itself fails, at the
// number's first character: column 47 in the first such row. 1e300 is a good double but no float,
// so the field refuses it and the pointer names the element. 4294967297 is 2^32 + 1, which cut to
// 32 bits would be 1 and pass as Angry.
const NumberCase kNumberCases[] = {
    {"WholeFloatAndEnumNumber", R"("Lives": 2.0, "Mode": 1)", ""},
    {"BeyondDoubleInAField", R"("Speed": 1e999)",
     "/: malformed JSON at line 1, column 47: number overflow parsing '1e999'"},
    {"BeyondDoubleDeepInside",
     "object:\"children\": [{\"name\": \"A\",\n \"position\": [0, -1e999]}]",
     "/: malformed JSON at line 2, column 18: number overflow parsing '-1e999'"},
    {"FloatFieldBeyondFloat", R"("Speed": 1e300)",
     "/components/0/Speed: number out of range: 1e+300 is beyond the range of a float"},
    {"PositionBeyondFloat", R"(object:"position": [1e300, 0])",
     "/position/0: number out of range: 1e+300 is beyond the range of a float"},
    {"RotationNumberBeyondFloat", R"(object:"rotation": 1e300)",
     "/rotation: number out of range: 1e+300 is beyond the range of a float"},
    {"RotationVectorBeyondFloat", R"(object:"rotation": [0, 0, -1e300])",
     "/rotation/2: number out of range: -1e+300 is beyond the range of a float"},
    {"ScaleByNameBeyondFloat", R"(object:"scale": {"x": 1e39, "y": 1})",
     "/scale/x: number out of range: 1e+39 is beyond the range of a float"},
    {"RectSizeBeyondFloat", R"("Field": [0, 0, 3.5e38, 1])",
     "/components/0/Field/2: number out of range: 3.5e+38 is beyond the range of a float"},
    {"VectorByNameBeyondFloat", R"("Offset": {"y": 1e300})",
     "/components/0/Offset/y: number out of range: 1e+300 is beyond the range of a float"},
    {"RecordInAListBeyondFloat", R"("Stages": [{}, {"Damage": 1e300}])",
     "/components/0/Stages/1/Damage: number out of range: 1e+300 is beyond the range of a float"},
    {"IntFromAWholeFloatBeyondInt", R"("Lives": 3000000000.0)",
     "/components/0/Lives: number out of range: 3000000000.0 is outside -2147483648 to 2147483647"},
    {"IntBeyondInt64", R"("Lives": 18446744073709551615)",
     "/components/0/Lives: number out of range: 18446744073709551615 is outside -2147483648 to "
     "2147483647"},
    {"IntFromAFraction", R"("Lives": 2.5)",
     "/components/0/Lives: expected a whole number, got 2.5"},
    {"EnumNumberThatWouldWrap", R"("Mode": 4294967297)",
     "/components/0/Mode: bad enum value 4294967297 (allowed: Calm, Angry)"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, ContentNumberTest, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A set of files that refer to one another, the one to load, and what must come of it.
struct ChainCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // content path, text
  const char* load;                                        // the template loaded
  // Shows that a refusal is not spread to the files below: c1 alone is fine even when c0 is one
  // too deep.
  const char* stillLoads;  // a template of the same files that is sound on its own, or ""
  std::vector<std::string> expected;  // problems that must be among the errors; none: it loads
};

class TemplateChainTest : public ContentLoaderTest,
                          public ::testing::WithParamInterface<ChainCase> {};

// Building an instance builds its whole chain of templates: one that never ends overflowed the
// stack, and validation passed it.
TEST_P(TemplateChainTest, InstancingChainsEndAndStayShallow) {
  // All files go in before the first load, because loading one reads the ones it names.
  for (const auto& [path, text] : GetParam().files) library.AddFile(path, text);
  auto t = library.LoadTemplate(GetParam().load, errors);
  // No expected problem means the chain must load and also build, as building is where an endless
  // chain would do its harm.
  if (GetParam().expected.empty()) {
    ASSERT_TRUE(t) << errors.front();
    EXPECT_NE(Instantiate(TemplateRef(t)), nullptr);
    return;
  }
  EXPECT_FALSE(t);
  // The problems of the other files show when they are checked on their own.
  std::vector<std::string> all = errors;
  // The chain of 20000 is left out: loading each of its files in turn would take too long, and its
  // expected problem comes from the first load.
  if (GetParam().files.size() < 100)
    for (const auto& file : GetParam().files)
      if (file.first != GetParam().load && file.first != GetParam().stillLoads)
        library.LoadTemplate(file.first, all);
  for (const std::string& e : GetParam().expected)
    EXPECT_NE(std::find(all.begin(), all.end(), e), all.end())
        << e << "\n got: " << ::testing::PrintToString(all);
  // Tests for an empty string by its first character.
  if (*GetParam().stillLoads) {
    // A list of its own, so a failure prints this template's problems and not the earlier ones.
    std::vector<std::string> own;
    EXPECT_TRUE(library.LoadTemplate(GetParam().stillLoads, own)) << ::testing::PrintToString(own);
  }
  // Refused for good: a second look reports it again.
  std::vector<std::string> again;
  // A library that remembered only the failure and not the reason would return nothing here with
  // an empty list.
  EXPECT_FALSE(library.LoadTemplate(GetParam().load, again));
  EXPECT_FALSE(again.empty());
}

// templates/c0 is an instance of c1, ... of c<length - 1>.
std::vector<std::pair<std::string, std::string>> Chain(int length) {
  // Chain(3) gives c0 instancing c1, c1 instancing c2, and c2 with a TestGun of its own, which
  // ends the chain.
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < length; ++i)
    files.emplace_back("templates/c" + std::to_string(i),
                       i + 1 < length
                           ? R"({"template": "templates/c)" + std::to_string(i + 1) + "\"}"
                           : std::string(R"({"components": [{"type": "TestGun"}]})"));
  return files;
}

// A cycle through "template" is refused however long it is, and the message spells out the path
// round it. A reference in a field is no part of a chain. The depth limit counts the templates
// themselves: c0 to c15 are 16 and load, c0 to c16 are 17 and c0 is refused. In the very long
// chain the problem is found further down, so c0 just reports that c1 can't be used.
const ChainCase kChainCases[] = {
    {"SelfInstance",
     {{"templates/a", R"({"template": "templates/a"})"}},
     "templates/a",
     "",
     {"templates/a.json: /template: \"templates/a\" is an instance of itself: templates/a -> "
      "templates/a"}},
    {"ChildInstancesItsOwnTemplate",
     {{"templates/a",
       R"({"children": [{"name": "B"}, {"name": "C", "template": "templates/a"}]})"}},
     "templates/a",
     "",
     {"templates/a.json: /children/1/template: \"templates/a\" is an instance of itself: "
      "templates/a -> templates/a"}},
    {"ThroughAnother",
     {{"templates/a", R"({"template": "templates/b"})"},
      {"templates/b", R"({"template": "templates/a"})"}},
     "templates/a",
     "",
     {"templates/a.json: /template: \"templates/a\" is an instance of itself: templates/a -> "
      "templates/b -> templates/a",
      "templates/b.json: /template: \"templates/b\" is an instance of itself: templates/b -> "
      "templates/a -> templates/b"}},
    // a is still being read when b is: b instancing a looks harmless until a instances b.
    {"ThroughAReferenceReadFirst",
     {{"templates/a",
       R"({"components": [{"type": "TestShip", "Bullet": "templates/b"}], "template": "templates/b"})"},
      {"templates/b", R"({"template": "templates/a"})"}},
     "templates/a",
     "",
     {"templates/a.json: /template: \"templates/a\" is an instance of itself: templates/a -> "
      "templates/b -> templates/a",
      "templates/b.json: /template: \"templates/b\" is an instance of itself: templates/b -> "
      "templates/a -> templates/b"}},
    {"ReferringBackIsNoCycle",
     {{"templates/a", R"({"components": [{"type": "TestShip", "Bullet": "templates/b"}]})"},
      {"templates/b",
       R"({"template": "templates/a", "components": [{"type": "TestShip", "Bullet": "templates/b"}]})"}},
     "templates/a",
     "templates/b",
     {}},
    {"SixteenDeep", Chain(16), "templates/c0", "", {}},
    {"SeventeenDeep",
     Chain(17),
     "templates/c0",
     "templates/c1",
     {"templates/c0.json: /template: templates are instanced more than 16 deep: templates/c0 -> "
      "templates/c1 -> ... (17 in all)"}},
    {"TwentyThousandDeep",
     Chain(20000),
     "templates/c0",
     "",
     {"templates/c0.json: /template: template \"templates/c1\" cannot be used"}},
};

INSTANTIATE_TEST_SUITE_P(Chains, TemplateChainTest, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A field holds a reference and doesn't build what it names, so this isn't the endless chain that
// "template" would make.
TEST_F(ContentLoaderTest, TemplateMayReferToItself) {
  library.AddFile("templates/splitter",
                  R"({"components": [{"type": "TestShip", "Bullet": "templates/splitter"}]})");
  auto t = library.LoadTemplate("templates/splitter", errors);
  ASSERT_TRUE(t);
  GameObject* o = Instantiate(TemplateRef(t));
  // The same template object, not a second one read from the file: the reference is completed once
  // the template that holds it is.
  EXPECT_EQ(o->GetComponent<TestShip>()->Bullet.Get(), t.get());
}

// As with numbers, one row is a fragment and its one problem.
struct AssetCase {
  const char* name;
  const char* fields;    // TestLooks fields
  const char* expected;  // the problem, "" when the file loads
};

// Shares the library with the fixture above, so the asset files are added there in memory too.
class ContentAssetTest : public ContentLoaderTest,
                         public ::testing::WithParamInterface<AssetCase> {};

TEST_P(ContentAssetTest, AnAssetPathMustNameAFileOfItsKind) {
  // The contents are placeholders: a load checks that a file of the right kind exists and doesn't
  // read it, so "{}" passes as a sound.
  library.AddFile("sprites/ui/fire_idle.svg", "<svg/>");
  library.AddFile("sprites/fx/spark.png", "png");
  library.AddFile("fonts/title.ttf", "ttf");
  library.AddFile("audio/sfx/shot.json", "{}");
  library.AddFile("audio/music/level_1.json", "{}");
  library.AddFile("templates/t", std::string(R"({"components": [{"type": "TestLooks", )") +
                                     GetParam().fields + "}]}");
  // Asset names are checked when the template loads, so a missing file shows up here and not when
  // the sprite or sound is first used.
  auto t = library.LoadTemplate("templates/t", errors);
  std::string expected = GetParam().expected;
  if (expected.empty()) {
    EXPECT_TRUE(t) << (errors.empty() ? "" : errors.front());
    return;
  }
  EXPECT_FALSE(t);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), "templates/t.json: " + expected);
}

// An empty path means no asset and passes, in a list as well. The extension is added by the
// library, so "shot.json" is looked for as shot.json.json. A font name with no folder is taken
// from the system's fonts, which means the SystemFont row needs DejaVuSans installed in that
// folder.
const AssetCase kAssetCases[] = {
    {"SvgSprite", R"("Sprite": "sprites/ui/fire_idle", "Frames": ["sprites/fx/spark", ""])", ""},
    {"EveryKindAndNone",
     R"("Sprite": "", "Font": "fonts/title", "Sound": "audio/sfx/shot", "Music": "audio/music/level_1")",
     ""},
    {"SystemFont", R"("Font": "DejaVuSans")", ""},
    {"MissingSprite", R"("Sprite": "sprites/ui/fire_hold")",
     "/components/0/Sprite: no sprite file \"sprites/ui/fire_hold\" (sprites/ui/fire_hold.svg or "
     "sprites/ui/fire_hold.png)"},
    {"MissingSpriteInAList", R"("Frames": ["sprites/fx/spark", "sprites/fx/smoke"])",
     "/components/0/Frames/1: no sprite file \"sprites/fx/smoke\" (sprites/fx/smoke.svg or "
     "sprites/fx/smoke.png)"},
    {"SoundIsNotASprite", R"("Sprite": "audio/sfx/shot")",
     "/components/0/Sprite: a sprite path is \"sprites/NAME\" inside the content folder, like "
     "\"sprites/ui/fire_idle\"; got \"audio/sfx/shot\""},
    {"SpriteLeavingItsFolder", R"("Sprite": "sprites/../templates/t")",
     "/components/0/Sprite: a sprite path is \"sprites/NAME\" inside the content folder, like "
     "\"sprites/ui/fire_idle\"; got \"sprites/../templates/t\""},
    {"FileNameWithExtension", R"("Sound": "audio/sfx/shot.json")",
     "/components/0/Sound: no sound file \"audio/sfx/shot.json\" (audio/sfx/shot.json.json)"},
    {"MissingMusic", R"("Music": "audio/music/boss")",
     "/components/0/Music: no music file \"audio/music/boss\" (audio/music/boss.json)"},
    {"MissingSystemFont", R"("Font": "ComicSans")",
     "/components/0/Font: no system font \"ComicSans\" "
     "(/usr/share/fonts/truetype/dejavu/ComicSans.ttf)"},
    {"NotAString", R"("Sound": 3)",
     "/components/0/Sound: expected an asset path, got a whole number"},
};

INSTANTIATE_TEST_SUITE_P(Paths, ContentAssetTest, ::testing::ValuesIn(kAssetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The other tests keep files in memory; this one goes through a real folder, where the choice
// between two files of one name can be seen.
TEST_F(ContentLoaderTest, AssetPathsResolveToFilesOnDiskSvgFirst) {
  // Declared before the library so that the folder outlives it.
  TestSupport::TempFolder root;
  // The folder must exist before the files can be written into it.
  std::filesystem::create_directories(root / "sprites/ui");
  TestSupport::WriteFile(root / "sprites/ui/both.svg", "<svg/>");
  TestSupport::WriteFile(root / "sprites/ui/both.png", "png");
  TestSupport::WriteFile(root / "sprites/ui/raster.png", "png");
  // Separate from the fixture's library, whose root doesn't exist.
  ContentLibrary disk(root.Path());
  // Both files exist, so the .svg is preferred; "raster" has just a .png and falls back to it.
  EXPECT_EQ(disk.AssetFile(AssetKind::Sprite, "sprites/ui/both"),
            std::filesystem::path(root / "sprites/ui/both.svg"));
  EXPECT_EQ(disk.AssetFile(AssetKind::Sprite, "sprites/ui/raster"),
            std::filesystem::path(root / "sprites/ui/raster.png"));
  EXPECT_EQ(disk.ReadAsset(AssetKind::Sprite, "sprites/ui/raster"), "png");
  // A missing asset gives an empty path from one call and no value from the other, so an empty
  // file could still be told from none.
  EXPECT_TRUE(disk.AssetFile(AssetKind::Sprite, "sprites/ui/none").empty());
  EXPECT_EQ(disk.ReadAsset(AssetKind::Sprite, "sprites/ui/none"), std::nullopt);
  // Found outside the root, in the system folder, with the extension added.
  EXPECT_EQ(disk.AssetFile(AssetKind::Font, "DejaVuSans"),
            std::filesystem::path(kSystemFontFolder) / "DejaVuSans.ttf");
  // An empty string is how AssetProblem says that the path is fine.
  EXPECT_EQ(disk.AssetProblem(AssetKind::Sprite, "sprites/ui/both"), "");
}

}  // namespace
