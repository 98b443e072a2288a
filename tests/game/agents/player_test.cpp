/*
 * Exercises the player ship on its own in a bare world: immunity, firing, weapon stages, damage
 * and shutdown. Fake weapons and a listener on the ship write into one shared journal, so a test
 * can check the order of events across ship and weapons. Tests build the ship with MakeShip,
 * advance it with Frames, and use Take to read and empty the journal between steps. Input comes
 * from a script by frame number, and a probe component can act on the ship ahead of its own work
 * in a frame.
 */
#include "game/agents/player.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/player_mover.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/weapons/normal_weapon.hpp"
#include "support/phone_controls.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every step has this fixed length, so times in the tests can be turned into frame counts: 0.3 s
// is 18 frames.
constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

// A player weapon that writes what it is asked to do. Its firing flag and shutdown are the real
// weapon's, heard through the weapon's own events.
class FakeWeapon : public NormalWeapon, public IPlayerWeapon {
 public:
  Journal* journal = nullptr;
  std::string label;

  // Has to run before anything else happens to the weapon, since Note writes through the journal
  // pointer.
  void Listen(Journal* j, std::string name) {
    journal = j;
    label = std::move(name);
    OnStartFire += Zarn<&FakeWeapon::Started>(this);
    OnStopFire += Zarn<&FakeWeapon::Stopped>(this);
    OnStartDestroy += Zarn<&FakeWeapon::Destroying>(this);
  }
  void Fire() override { Note("fire"); }
  int32_t StageIndex() const override { return _stage; }
  // Records the call as well as the value, so an ignored stage shows as a missing entry.
  void StageIndex(int32_t value) override {
    _stage = value;
    Note("stage=" + std::to_string(value));
  }
  // Leaves the weapon's own stage alone: the tests on upgrades look at the count kept by the ship.
  void Upgrade() override { Note("up"); }
  void Downgrade() override { Note("down"); }

 private:
  void Started(ZarnEventArgs*) { Note("start"); }
  void Stopped(ZarnEventArgs*) { Note("stop"); }
  void Destroying(ZarnEventArgs*) { Note("destroy"); }
  void Note(const std::string& what) { journal->push_back(label + "." + what); }
  int32_t _stage = 0;
};

// Runs a hook in its Update. Created before the ship, so it acts before the ship's routines in
// the same frame, the way a contact or a bullet would.
class Probe : public Engine::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// Writes the ship's events into the journal.
struct ShipEars {
  Journal* journal;
  // Start and end of the immunity both add their time here, in the order they are raised.
  std::vector<float> immunityTimes;
  void Start(ZarnEventArgs*) { journal->push_back("ship.start"); }
  void Stop(ZarnEventArgs*) { journal->push_back("ship.stop"); }
  void Up(ZarnEventArgs*) { journal->push_back("ship.up"); }
  void Down(ZarnEventArgs*) { journal->push_back("ship.down"); }
  void Dies(ZarnEventArgs*) { journal->push_back("ship.destroyStart"); }
  void ImmuneOn(ZarnEventArgs* a) {
    journal->push_back("ship.immune");
    immunityTimes.push_back(dynamic_cast<ImmunityArgs*>(a)->time);
  }
  void ImmuneOff(ZarnEventArgs* a) {
    journal->push_back("ship.vulnerable");
    immunityTimes.push_back(dynamic_cast<ImmunityArgs*>(a)->time);
  }
  // Writes the kind as its number in the enum, so the expected text depends on the order of
  // PickUpType.
  void Picked(ZarnEventArgs* a) {
    journal->push_back("ship.pick=" + std::to_string(int(dynamic_cast<PickArgs*>(a)->PickUpType)));
  }
  void Attach(Player& p) {
    p.OnStartFire += Zarn<&ShipEars::Start>(this);
    p.OnStopFire += Zarn<&ShipEars::Stop>(this);
    p.OnWeaponUpgrade += Zarn<&ShipEars::Up>(this);
    p.OnWeaponDowngrade += Zarn<&ShipEars::Down>(this);
    p.OnDestroyStart += Zarn<&ShipEars::Dies>(this);
    p.OnImmunityActivate += Zarn<&ShipEars::ImmuneOn>(this);
    p.OnImmunityDisabled += Zarn<&ShipEars::ImmuneOff>(this);
    p.OnPick += Zarn<&ShipEars::Picked>(this);
  }
};

// Stands in as a listener where only the number of subscribers matters.
struct Sink {
  void On(ZarnEventArgs*) {}
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    // A level scene: the input manager fills its record only while a level UI exists.
    Testing::AddPhoneControls(world);
    InputManager::Instance();  // before the ship, as in a level: the ship reads this frame's record
    probe = world.CreateObject("Probe")->AddComponent<Probe>();
  }

  /// Scripted input, by frame: [{"frame": 2, "fire": true}, ...].
  void Script(const std::string& steps) {
    // The argument is just the list of steps; the object around it is added here.
    std::vector<std::string> errors;
    auto script = Engine::InputScript::Parse(R"({"steps": )" + steps + "}", "test", {}, errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    world.SetInputBackend(std::make_unique<Engine::ScriptedInputBackend>(std::move(*script)));
  }

  /// A ship with two weapons under a weapon parent, built whole before its creation step.
  Player* MakeShip(float invincibility = 0.21f) {
    // The creation step is held back until FinishBuild, so the fields, weapons and listeners set
    // below are in place when the ship first reads them.
    Engine::GameObject* o = world.CreateObjectForBuild("Ship");
    o->transform().position({1, 2, 10});
    weaponParent = world.CreateObject("Weapons");
    weaponParent->transform().SetParent(&o->transform(), false);
    // One unit above the ship, so it stands at (1, 3, 10) in the world; the death test checks that
    // spot after the detachment.
    weaponParent->transform().localPosition({0, 1, 0});
    ship = o->AddComponent<Player>();
    ship->maxHealth = 100;
    ship->Health = 100;
    ship->maxShield = 20;
    ship->Shield = 0;
    ship->allowCollisionDamage = true;
    ship->TimeBetweenCollision = 0.3f;
    ship->InvincibilityTime = invincibility;
    ship->WeaponParent = weaponParent;
    for (const char* label : {"w1", "w2"}) {
      // Both weapons sit on the same object, so the order of this loop is the order of the list
      // and of the journal entries.
      auto* w = weaponParent->AddComponent<FakeWeapon>();
      w->Listen(&journal, label);
      ship->Weapons.push_back(w);
    }
    o->AddComponent<PlayerMover>()->Boundary = {-100, -100, 200, 200};
    // Attached before the build ends, so that events from the very first frame are heard.
    ears.Attach(*ship);
    world.FinishBuild(*o);
    return ship;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Hands over the entries and leaves the journal empty, so each check covers only what happened
  // since the last call.
  Journal Take() { return std::exchange(journal, {}); }

  // Declared before the world and therefore destroyed after it: anything raised while the world is
  // torn down still finds the journal and the listener.
  Journal journal;
  ShipEars ears{&journal, {}};
  Engine::World world;
  Probe* probe = nullptr;
  Player* ship = nullptr;
  Engine::GameObject* weaponParent = nullptr;
};

TEST_F(PlayerTest, CreationCopiesItsFieldsAndFindsItsMover) {
  MakeShip();
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100);
  EXPECT_FLOAT_EQ(ship->MaxShield(), 20);
  EXPECT_EQ(ship->Side(), AgentSide::Player);
  // Writing another side is ignored; a player ship keeps its own.
  ship->Side(AgentSide::Enemy);
  EXPECT_EQ(ship->Side(), AgentSide::Player);
  EXPECT_EQ(ship->GetMover(), ship->gameObject().GetComponent<PlayerMover>());
  EXPECT_EQ(ship->CurrentStage(), 0);
  EXPECT_FLOAT_EQ(ship->BulletRemainTime, 10);
}

TEST_F(PlayerTest, ImmuneFromTheSecondFrameForInvincibilityTime) {
  MakeShip(0.21f);  // ends at 1/60 + 0.21 s: in frame 14's routine step
  std::vector<long> hurtFrames;
  float last = ship->CurrentHealth();
  // The probe runs before the ship in each frame. Its hits in frame 1 land before the immunity
  // begins, and the one in frame 14 is still blocked because the immunity ends later in that
  // frame.
  probe->onUpdate = [&] {
    ship->TakeDamage(1, DamageSource::Bullet);
    ship->TakeDamage(1, DamageSource::Collision);
    if (ship->CurrentHealth() != last) hurtFrames.push_back(world.time().frameCount);
    last = ship->CurrentHealth();
  };
  Frames(1);
  EXPECT_TRUE(ship->Immunity());
  EXPECT_THAT(Take(), ElementsAre("ship.immune"));
  Frames(16);
  EXPECT_THAT(Take(), ElementsAre("ship.vulnerable"));
  EXPECT_FALSE(ship->Immunity());
  // First frame: bullet and collision both count; then nothing until the immunity is over.
  ASSERT_THAT(hurtFrames, ElementsAre(1, 15, 16, 17));
  EXPECT_THAT(ears.immunityTimes, ElementsAre(0.21f, 0.21f));
}

TEST_F(PlayerTest, DestroyedWhileImmuneNeverAnnouncesTheEnd) {
  MakeShip(5);
  Frames(2);
  ship->StartDestroy();
  // 400 frames are about 6.7 s, well past the 5 s after which the end would have been announced.
  Frames(400);
  EXPECT_THAT(Take(), ElementsAre("ship.immune", "w1.destroy", "w2.destroy", "ship.destroyStart"));
}

TEST_F(PlayerTest, HeldFireStartsTheShipBeforeItsWeaponsAndStopsItAfterThem) {
  // A step holds until the next one changes it, so the fire stays pressed through frames 3 and 4.
  Script(R"([{"frame": 2, "fire": true}, {"frame": 5, "fire": false}])");
  MakeShip();
  Frames(1);
  // Drops the immunity entry from the first frame.
  Take();
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("ship.start", "w1.start", "w2.start"));
  EXPECT_TRUE(ship->IsFiring());
  Frames(2);  // still held: nothing more
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("w1.stop", "w2.stop", "ship.stop"));
  EXPECT_FALSE(ship->IsFiring());
}

TEST_F(PlayerTest, WritingTheSameFiringValueRaisesNothing) {
  MakeShip();
  Take();
  // Four writes but two changes, so six entries: one each for the ship and its two weapons, on and
  // off.
  ship->IsFiring(true);
  ship->IsFiring(true);
  ship->IsFiring(false);
  ship->IsFiring(false);
  EXPECT_THAT(Take(),
              ElementsAre("ship.start", "w1.start", "w2.start", "w1.stop", "w2.stop", "ship.stop"));
}

TEST_F(PlayerTest, StageCountIsTheShipsOwnAndUnbounded) {
  MakeShip();
  Take();
  ship->WeaponsDowngrade();  // at 0: still announced and asked, the count stays 0
  EXPECT_THAT(Take(), ElementsAre("ship.down", "w1.down", "w2.down"));
  EXPECT_EQ(ship->CurrentStage(), 0);
  for (int i = 0; i < 5; ++i) ship->WeaponsUpgrade();
  EXPECT_EQ(ship->CurrentStage(), 5);
  // Five upgrades with three entries each: the ship and its two weapons.
  EXPECT_EQ(Take().size(), 15u);
  // A negative stage is ignored as a whole: no weapon is asked and the count stays at 5.
  ship->SetWeaponsStage(-1);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(ship->CurrentStage(), 5);
  ship->SetWeaponsStage(2);  // no event of the ship's own
  EXPECT_THAT(Take(), ElementsAre("w1.stage=2", "w2.stage=2"));
  EXPECT_EQ(ship->CurrentStage(), 2);
  ship->Fire();
  EXPECT_THAT(Take(), ElementsAre("w1.fire", "w2.fire"));
}

TEST_F(PlayerTest, EmptyWeaponSlotsAreSkippedEverywhere) {
  MakeShip();
  // The list is now an empty slot, w1 and w2, which covers a slot that was never filled as well as
  // one whose weapon goes away.
  ship->Weapons.insert(ship->Weapons.begin(), nullptr);
  // The list holds weapons by their interface, so a cast across to Component is needed to destroy
  // one. Only that component goes; w1 on the same object stays.
  world.Destroy(dynamic_cast<Engine::Component*>(
      ship->Weapons[2].Get()));  // w2 is removed at the end of the frame
  Frames(1);
  Take();
  ship->IsFiring(true);
  ship->Fire();
  ship->WeaponsUpgrade();
  ship->SetWeaponsStage(1);
  ship->StartDestroy();
  // The ship is firing when the shutdown starts, so the stop entries come before w1.destroy.
  EXPECT_THAT(Take(),
              ElementsAre("ship.start", "w1.start", "w1.fire", "ship.up", "w1.up", "w1.stage=1",
                          "w1.stop", "ship.stop", "w1.destroy", "ship.destroyStart"));
}

TEST_F(PlayerTest, DyingWhileFiringStopsThenShutsTheWeaponsDownAndKeepsTheBulletsAlive) {
  Script(R"([{"frame": 1, "fire": true}])");
  // With no invincibility the hits below count; with the default time the ship would still be
  // immune after 3 frames.
  MakeShip(0);
  Frames(3);
  Take();
  // Both objects are gone by the end, at different times; these references show when.
  Engine::Ref<Engine::GameObject> shipObject(&ship->gameObject());
  Engine::Ref<Engine::GameObject> parent(weaponParent);
  // The maximum goes down with the health, leaving a full bar of 5 that a hit of 50 empties.
  ship->maxHealth = 5;
  ship->Health = 5;
  ship->TakeDamage(50, DamageSource::Bullet);
  ship->TakeDamage(50, DamageSource::Bullet);  // a second killing hit in the same frame
  EXPECT_THAT(Take(), ElementsAre("w1.stop", "w2.stop", "ship.stop", "w1.destroy", "w2.destroy",
                                  "ship.destroyStart"));
  EXPECT_FALSE(ship->IsFiring());
  // Detached where it was in the world.
  EXPECT_EQ(weaponParent->transform().parent(), nullptr);
  // The ship at (1, 2, 10) plus the offset (0, 1, 0): losing the parent must not move it, or its
  // bullets would jump.
  EXPECT_EQ(weaponParent->transform().position(), (Engine::Vector3{1, 3, 10}));

  Frames(1);  // its last frame: the held fire no longer reaches the weapons
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(shipObject);
  // The parent outlives the ship by BulletRemainTime, 10 s by default. These frames and the one
  // before make 591, or 9.85 s; the 12 after them make 603, or 10.05 s.
  Frames(590);  // about 9.85 s after the death
  EXPECT_TRUE(parent);
  Frames(12);
  EXPECT_FALSE(parent);
}

// Hits the ship again when it stops firing, as an effect reacting to the death might.
struct Spiteful {
  Player* ship;
  void Hit(ZarnEventArgs*) { ship->TakeDamage(100, DamageSource::Bullet); }
};

TEST_F(PlayerTest, AHitDuringTheShutdownDoesNotStartItAgain) {
  MakeShip(0);
  Frames(3);
  ship->IsFiring(true);
  Take();
  Spiteful spite{ship};
  // The stop is raised in the middle of the shutdown, so this hit comes back into TakeDamage
  // before the weapons have been told to go.
  ship->OnStopFire += Zarn<&Spiteful::Hit>(&spite);
  ship->Health = 1;
  ship->TakeDamage(5, DamageSource::Bullet);
  // The same six entries as an ordinary death while firing; a restarted shutdown would repeat
  // some.
  EXPECT_THAT(Take(), ElementsAre("w1.stop", "w2.stop", "ship.stop", "w1.destroy", "w2.destroy",
                                  "ship.destroyStart"));
}

TEST_F(PlayerTest, SubscribeAnswersTheShipKeysAndPassesTheRestDown) {
  MakeShip();
  Sink sink;
  // Pairs each key with the event it must reach. A true answer alone would not show a key wired to
  // the wrong event, so the loop below also counts the listeners.
  std::vector<std::pair<AllAgentEvents, ZarnDelegate*>> own = {
      {AllAgentEvents::ImmunityActivate, &ship->OnImmunityActivate},
      {AllAgentEvents::ImmunityDisabled, &ship->OnImmunityDisabled},
      {AllAgentEvents::WeaponsStartFire, &ship->OnStartFire},
      {AllAgentEvents::WeaponsStopFire, &ship->OnStopFire},
      {AllAgentEvents::WeaponUpgrade, &ship->OnWeaponUpgrade},
      {AllAgentEvents::WeaponDowngrade, &ship->OnWeaponDowngrade},
      {AllAgentEvents::PickUp, &ship->OnPick},
      {AllAgentEvents::Awake, &ship->OnStart},
      {AllAgentEvents::Destroy, &ship->OnDestroyStart},
      {AllAgentEvents::TakeHealthDamage, &ship->OnTakeHealthDamage},
      {AllAgentEvents::TakeShieldDamage, &ship->OnTakeShieldDamage},
      {AllAgentEvents::TakeCollision, &ship->OnTakeCollision},
  };
  for (auto& [key, event] : own) {
    // Some of these events already have the journal's listener, so the count is compared with its
    // value before, not with 0.
    size_t before = event->Count();
    EXPECT_TRUE(ship->Subscribe(Zarn<&Sink::On>(&sink), key)) << int(key);
    EXPECT_EQ(event->Count(), before + 1) << int(key);
  }
  // Keys that a ship has no event for are turned down.
  for (AllAgentEvents key :
       {AllAgentEvents::DealCollision, AllAgentEvents::Drop, AllAgentEvents::DetonationStart})
    EXPECT_FALSE(ship->Subscribe(Zarn<&Sink::On>(&sink), key)) << int(key);
}

TEST_F(PlayerTest, PickupsAreAnnouncedWithTheirKind) {
  MakeShip();
  Take();
  ship->RiseOnPickUp(PickUpType::WeaponUpgrade);
  EXPECT_THAT(Take(), ElementsAre("ship.pick=7"));
  // Removes the journal's listener too, which is why the journal stays empty after the next call.
  ship->OnPick.Clear();
  ship->RiseOnPickUp(PickUpType::Heal);  // nobody listens: nothing happens
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PlayerTest, DamageGoesToTheDesignerFields) {
  MakeShip(0);
  Frames(3);
  // The shield takes the first 10 of the 25 and the other 15 come off the health: 100 - 15 = 85.
  ship->Shield = 10;
  ship->TakeDamage(25, DamageSource::Missile);
  EXPECT_FLOAT_EQ(ship->Shield, 0);
  EXPECT_FLOAT_EQ(ship->Health, 85);
}

}  // namespace
}  // namespace Korvex
