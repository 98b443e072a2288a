/*
 * Pins down the text form of the two saved records, progress and settings: the exact output, the
 * round trip and what damaged input reads as. The two readers differ in how they take bad values.
 * Progress is refused as a whole when its structure or a level is wrong, and only a bad ship is
 * dropped by itself. Settings are judged member by member, each bad one falling back to its
 * default, and are refused only when the text does not parse, nests too deeply or is not an
 * object.
 */
#include "game/shell/save_format.hpp"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Korvex::InputMethod;
using Korvex::ZarnGameSettings;
using Korvex::ZarnSaveData;
using Statue = ZarnSaveData::LevelStatue;

const char* const kArrowV = "templates/ships/arrow";
const char* const kArrowH = "templates/ships/arrow_h";

// One level in each state, so a single record exercises all three Statue values, a score and a
// ship with both halves.
ZarnSaveData ThreeLevelsFirstDone() {
  ZarnSaveData data(3);
  data.Ship = {kArrowV, kArrowH};
  data.Levels[0] = {Statue::Completed, 1200};
  data.Levels[1].Statue = Statue::OnGoing;
  return data;
}

TEST(ZarnSaveData, FreshProgressOpensOnlyTheFirstLevel) {
  ZarnSaveData three(3);
  EXPECT_TRUE(three.Ship.IsNone());
  ASSERT_EQ(three.Levels.size(), 3u);
  EXPECT_EQ(three.Levels[0], (ZarnSaveData::SavedLevel{Statue::OnGoing, 0}));
  EXPECT_EQ(three.Levels[1], (ZarnSaveData::SavedLevel{Statue::NotAvailable, 0}));
  EXPECT_EQ(three.Levels[2], (ZarnSaveData::SavedLevel{Statue::NotAvailable, 0}));
  // A count of zero or below gives an empty list, so a negative number never turns into a huge
  // size.
  EXPECT_TRUE(ZarnSaveData(0).Levels.empty());
  EXPECT_TRUE(ZarnSaveData(-4).Levels.empty());
}

TEST(SaveFormat, ProgressTextIsCompactInFieldOrder) {
  // The states are stored as numbers: 0 for NotAvailable, 1 for Completed, 2 for OnGoing.
  // Renumbering the enum or reordering the members would change what existing files mean or how
  // they look.
  EXPECT_EQ(
      Korvex::SaveDataToText(ThreeLevelsFirstDone()),
      R"({"Ship":{"Vertical":"templates/ships/arrow","Horizontal":"templates/ships/arrow_h"},)"
      R"("Levels":[{"Statue":1,"HighScore":1200},{"Statue":2,"HighScore":0},{"Statue":0,"HighScore":0}]})");
  // Having no ship is written as two empty paths; the member is not left out.
  EXPECT_EQ(Korvex::SaveDataToText(ZarnSaveData(1)),
            R"({"Ship":{"Vertical":"","Horizontal":""},"Levels":[{"Statue":2,"HighScore":0}]})");
  EXPECT_EQ(Korvex::SaveDataToText(ZarnSaveData(0)),
            R"({"Ship":{"Vertical":"","Horizontal":""},"Levels":[]})");
}

TEST(SaveFormat, SettingsTextIsCompactInFieldOrder) {
  EXPECT_EQ(Korvex::GameSettingsToText({}),
            R"({"MasterVolume":1.0,"MusicVolume":1.0,"SFXVolume":1.0,"IMethod":0,"AutoFire":false,)"
            R"("HintsSeen":false})");
  // The float 0.3f widened to double is 0.30000001192..., yet the text must say 0.3, so volumes
  // have to be written in their short float form.
  ZarnGameSettings set{-30.0f, 0.3f, -12.5f, InputMethod::FollowTouch, true};
  EXPECT_EQ(
      Korvex::GameSettingsToText(set),
      R"({"MasterVolume":-30.0,"MusicVolume":0.3,"SFXVolume":-12.5,"IMethod":1,"AutoFire":true,)"
      R"("HintsSeen":false})");
}

TEST(SaveFormat, RecordsRoundTrip) {
  ZarnSaveData data = ThreeLevelsFirstDone();
  data.Levels[2] = {Statue::Completed, -7};  // scores are plain ints; keep them as they are
  // The largest int must survive as well; one more is refused in the broken cases below.
  data.Levels.push_back({Statue::OnGoing, 2147483647});
  EXPECT_EQ(Korvex::ReadSaveData(Korvex::SaveDataToText(data)), data);
  EXPECT_EQ(Korvex::ReadSaveData(Korvex::SaveDataToText(ZarnSaveData(2))), ZarnSaveData(2));

  // Covers both ends of the volume range and values such as -1e-30 and -79.99999, which return
  // unchanged only if the text keeps enough digits.
  for (ZarnGameSettings set :
       {ZarnGameSettings{}, ZarnGameSettings{-80.0f, 0.1f, -19.99f, InputMethod::FollowTouch, true},
        // Volumes read back inside -80 to +1 dB (their clamp is checked below).
        ZarnGameSettings{1.0f, -1e-30f, -79.99999f, InputMethod::Controls, false, true}}) {
    EXPECT_EQ(Korvex::ReadGameSettings(Korvex::GameSettingsToText(set)), set);
  }
}

// Texts that must read as no progress at all (the game then starts fresh, and the file is kept
// aside before it is overwritten).
TEST(SaveFormat, BrokenProgressReadsAsNone) {
  // The damaged texts are cut from a valid one, so the cut alone makes them unreadable. Dropping
  // one character removes just the closing brace.
  const std::string good = Korvex::SaveDataToText(ThreeLevelsFirstDone());
  struct Case {
    const char* name;
    // Held as std::string because some texts are assembled at run time and one consists of zero
    // bytes, which would end a plain C string at once.
    std::string text;
  };
  // Numbers are taken strictly: 1.5, true and "1" are no Statue, and a score must be a whole
  // number that fits an int, so 2147483647 passes and 2147483648 does not. Nesting is limited too,
  // even inside a member the reader otherwise ignores: 40 open brackets under Extra refuse the
  // whole text. Without a limit, a recursive parser could run out of stack on the 100000 brackets.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"spaces", "  \n "},
      {"zero filled", std::string(4096, '\0')},
      {"truncated", good.substr(0, good.size() - 1)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"garbage after", good + "x"},
      {"not json", "Save Data"},
      {"array root", "[]"},
      {"null root", "null"},
      {"number root", "12"},
      {"string root", R"("{}")"},
      {"levels object", R"({"Levels":{}})"},
      {"levels string", R"({"Levels":"3"})"},
      {"levels null", R"({"Levels":null})"},
      {"level number", R"({"Levels":[1,2]})"},
      {"level null", R"({"Levels":[{"Statue":2,"HighScore":0},null]})"},
      {"statue string", R"({"Levels":[{"Statue":"1","HighScore":0}]})"},
      {"statue unknown", R"({"Levels":[{"Statue":3,"HighScore":0}]})"},
      {"statue negative", R"({"Levels":[{"Statue":-1,"HighScore":0}]})"},
      {"statue fraction", R"({"Levels":[{"Statue":1.5,"HighScore":0}]})"},
      {"statue bool", R"({"Levels":[{"Statue":true,"HighScore":0}]})"},
      {"score fraction", R"({"Levels":[{"Statue":1,"HighScore":12.5}]})"},
      {"score string", R"({"Levels":[{"Statue":1,"HighScore":"1200"}]})"},
      {"score over int", R"({"Levels":[{"Statue":1,"HighScore":2147483648}]})"},
      {"score under int", R"({"Levels":[{"Statue":1,"HighScore":-2147483649}]})"},
      {"score over uint64", R"({"Levels":[{"Statue":1,"HighScore":99999999999999999999999}]})"},
      {"score huge float", R"({"Levels":[{"Statue":1,"HighScore":1e300}]})"},
      {"score overflowing float", R"({"Levels":[{"Statue":1,"HighScore":1e999}]})"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
      {"deep nesting in a member",
       R"({"Extra":)" + std::string(40, '[') + std::string(40, ']') + "}"},
      {"deep unclosed", R"({"Levels":)" + std::string(1 << 20, '[')},
      {"invalid utf-8", "{\"Ship\":{\"Vertical\":\"\xff\xfe\"}}"},
  };
  // Each failure is labelled with the case's name, since some of the texts are up to a million
  // characters long.
  for (const auto& c : cases) {
    EXPECT_EQ(Korvex::ReadSaveData(c.text), std::nullopt) << c.name;
  }
}

// Texts that read, with what they read as.
TEST(SaveFormat, ProgressReadsMissingMembersAsDefaultsAndBadShipsAsNone) {
  const std::vector<ZarnSaveData::SavedLevel> oneOpen = {{Statue::OnGoing, 0}};
  struct Case {
    const char* name;
    const char* text;
    ZarnSaveData::SavedShip ship;
    std::vector<ZarnSaveData::SavedLevel> levels;
  };
  // A missing Levels gives an empty list, whereas a null one is refused above. A level without
  // Statue reads as NotAvailable and one without HighScore as 0. A ship needs two usable paths, so
  // an empty, absolute or climbing one leaves no ship while the levels stay. In the bracket case
  // the nesting check has to skip strings, escaped quotes included: the braces after \" are still
  // inside the path.
  const std::vector<Case> cases = {
      {"empty object", "{}", {}, {}},
      {"no ship", R"({"Levels":[{"Statue":2,"HighScore":0}]})", {}, oneOpen},
      {"level members missing",
       R"({"Levels":[{},{"HighScore":5},{"Statue":1}]})",
       {},
       {{Statue::NotAvailable, 0}, {Statue::NotAvailable, 5}, {Statue::Completed, 0}}},
      {"unknown members",
       R"({"Extra":[1,{"a":2}],"Levels":[{"Statue":2,"HighScore":0,"Stars":3}]})",
       {},
       oneOpen},
      {"byte order mark", "\xEF\xBB\xBF{\"Levels\":[{\"Statue\":2,\"HighScore\":0}]}", {}, oneOpen},
      {"ship number", R"({"Ship":5,"Levels":[{"Statue":2,"HighScore":0}]})", {}, oneOpen},
      {"ship paths not strings",
       R"({"Ship":{"Vertical":1,"Horizontal":null},"Levels":[{"Statue":2}]})",
       {},
       oneOpen},
      {"half a ship",
       R"({"Ship":{"Vertical":"templates/ships/arrow","Horizontal":""},"Levels":[{"Statue":2}]})",
       {},
       oneOpen},
      {"ship absolute path",
       R"({"Ship":{"Vertical":"/etc/passwd","Horizontal":"a"},"Levels":[{"Statue":2}]})",
       {},
       oneOpen},
      {"ship climbing out",
       R"({"Ship":{"Vertical":"../../x","Horizontal":"a"},"Levels":[{"Statue":2}]})",
       {},
       oneOpen},
      {"brackets inside strings do not nest",
       R"({"Ship":{"Vertical":"a[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{","Horizontal":"b"},"Levels":[{"Statue":2}]})",
       {"a[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{", "b"},
       oneOpen},
      {"integral score written as unsigned",
       R"({"Levels":[{"Statue":1,"HighScore":2147483647}]})",
       {},
       {{Statue::Completed, 2147483647}}},
  };
  for (const auto& c : cases) {
    auto data = Korvex::ReadSaveData(c.text);
    // Stops here on a refusal, because the lines below look into the value.
    ASSERT_TRUE(data.has_value()) << c.name;
    EXPECT_EQ(data->Ship, c.ship) << c.name;
    EXPECT_EQ(data->Levels, c.levels) << c.name;
  }
}

TEST(SaveFormat, ShipWhoseTemplateIsGoneReadsAsNoShipAndKeepsProgress) {
  const std::string text = Korvex::SaveDataToText(ThreeLevelsFirstDone());
  std::set<std::string> known = {kArrowV, kArrowH};
  // Records each path the reader asks about, so the test can also tell when it asks nothing.
  std::vector<std::string> asked;
  auto exists = [&](const std::string& path) {
    asked.push_back(path);
    return known.count(path) > 0;
  };

  // The second argument lets the caller say which templates exist. With both paths known, the
  // record comes back complete.
  auto data = Korvex::ReadSaveData(text, exists);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, ThreeLevelsFirstDone());

  // Only the horizontal path disappears, yet the whole ship is dropped: one half alone is not
  // kept. The levels are untouched.
  known.erase(kArrowH);
  data = Korvex::ReadSaveData(text, exists);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->Ship.IsNone());
  EXPECT_EQ(data->Levels, ThreeLevelsFirstDone().Levels);

  // Hostile paths are refused before the template library is asked about them.
  asked.clear();
  // Horizontal is a well-formed path here, but it is not looked up either, because the bad
  // Vertical has already ruled out the ship.
  data = Korvex::ReadSaveData(
      R"({"Ship":{"Vertical":"../secret","Horizontal":"templates/ships/arrow"}})", exists);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->Ship.IsNone());
  EXPECT_TRUE(asked.empty());
}

TEST(SaveFormat, SettingsKeepEveryReadableMember) {
  const ZarnGameSettings defaults;
  struct Case {
    const char* name;
    const char* text;
    ZarnGameSettings expected;
  };
  // Two kinds of excess are treated differently. A volume that fits a float is clamped to -80 to
  // 1, so 1000 reads as 1 and -1000 as -80. One beyond float range, about 3.4e38, counts as
  // unreadable and takes the default: -1e39 gives 1, not -80. Flags must be real JSON booleans, so
  // 1 and "true" are ignored, and an IMethod other than 0 or 1 falls back to Controls.
  const std::vector<Case> cases = {
      {"empty object", "{}", defaults},
      {"all set",
       R"({"MasterVolume":-30,"MusicVolume":-5.5,"SFXVolume":0,"IMethod":1,"AutoFire":true})",
       {-30.0f, -5.5f, 0.0f, InputMethod::FollowTouch, true}},
      {"volume not a number",
       R"({"MasterVolume":"loud","MusicVolume":-5.5})",
       {1.0f, -5.5f, 1.0f, InputMethod::Controls, false}},
      {"volume beyond float",
       R"({"MusicVolume":1e39,"SFXVolume":-1e39,"AutoFire":true})",
       {1.0f, 1.0f, 1.0f, InputMethod::Controls, true}},
      {"volume null", R"({"SFXVolume":null})", defaults},
      {"volumes past the sliders' ends",
       R"({"MasterVolume":1000,"MusicVolume":-1000,"SFXVolume":1.5})",
       {1.0f, -80.0f, 1.0f, InputMethod::Controls, false}},
      {"method unknown",
       R"({"IMethod":2,"MusicVolume":-3})",
       {1.0f, -3.0f, 1.0f, InputMethod::Controls, false}},
      {"method negative", R"({"IMethod":-1})", defaults},
      {"method fraction", R"({"IMethod":0.5})", defaults},
      {"method string", R"({"IMethod":"FollowTouch"})", defaults},
      {"auto fire number", R"({"AutoFire":1})", defaults},
      {"auto fire string", R"({"AutoFire":"true"})", defaults},
      {"hints seen",
       R"({"HintsSeen":true})",
       {1.0f, 1.0f, 1.0f, InputMethod::Controls, false, true}},
      {"hints seen not a flag", R"({"HintsSeen":1})", defaults},
      {"a file from before the hint",
       R"({"MasterVolume":-30,"MusicVolume":-5.5,"SFXVolume":0,"IMethod":1,"AutoFire":true})",
       {-30.0f, -5.5f, 0.0f, InputMethod::FollowTouch, true, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Korvex::ReadGameSettings(c.text), c.expected) << c.name;
  }

  // These give no settings at all, not defaults. 1e999 is too large even for a double and spoils
  // the whole text, unlike 1e39 above, which costs only its own member.
  for (const char* broken :
       {"", "[]", "null", "true", R"({"MasterVolume":)", R"({"MasterVolume":1e999})"}) {
    EXPECT_EQ(Korvex::ReadGameSettings(broken), std::nullopt) << broken;
  }
  // The nesting limit holds for settings as well, again inside a member the reader does not know.
  EXPECT_EQ(
      Korvex::ReadGameSettings(R"({"Extra":)" + std::string(40, '[') + std::string(40, ']') + "}"),
      std::nullopt);
}

}  // namespace
