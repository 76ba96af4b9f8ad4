#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/StatmentView.h"
#include "game/rigs/FPSInputControllerMobile.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/Gui.h"
#include "game/shell/SideModeLink.h"
#include "game/sidemodes/CharacterDamage.h"
#include "game/sidemodes/DestroyObject1.h"
#include "game/sidemodes/GameUI.h"
#include "kits/shooter/BulletTime.h"
#include "kits/shooter/CharacterAI.h"
#include "kits/shooter/CharacterAnimator.h"
#include "kits/shooter/CharacterRegistry.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/NavigationAgent.h"
#include "kits/shooter/ObjectPool.h"
#include "kits/shooter/RemoveBody.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponSwitcher.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// A combat scene built in code at 60 frames per second with one fixed step a frame: a physics
// world, the log captured, and the side modes' process-wide flags back at their start values
// around every test. Guards stand with their front face 0.2 in front of them, so a shot from the
// player's eye hits at a known distance.
class CombatFixture : public WorldTestBase {
  protected:
    static constexpr int kPoolId = 1;

    struct Player {
        GameObject* root;
        Camera* eye;
        WeaponSwitcher* weapons;
        Weapon* knife;
        Weapon* rifle;
    };

    CombatFixture() {
        Time::fixedDeltaTime = static_cast<float>(kFrame);
        ResetFlags();
        GlobalScripts::CurrLevelIndex = 0;
        AudioRecorder::Clear();
    }

    ~CombatFixture() override {
        // The bodies leave while their physics world is still there, before the flags are reset.
        world.DestroyAll();
        SideModeLink::setWeaponHudGui = nullptr;
        SideModeLink::rearmBulletHitCheck = nullptr;
        ResetFlags();
        AudioRecorder::Clear();
    }

    static void ResetFlags() {
        CharacterDamage::alive = true;
        CharacterDamage::actioncam = false;
        DestroyObject1::Playcheck = false;
        FPSInputControllerMobile::bulletCount = 0;
        CharacterRegistry::Clear();
        Gui::Reset();
        GameUI::showGUI = true;
        Input::Reset();
        GlobalScripts::CurrLevelIndex = 43;
    }

    void Step(int n = 1) { StepFrames(n); }
    void Run(double seconds) { StepSeconds(seconds); }

    // The player at `position` facing +z, eye 1.6 up, with a knife (0) and a rifle (1) in hand.
    Player MakePlayer(Vector3 position = Vector3::zero()) {
        GameObject* root = world.CreateGameObject("Player");
        root->tag = "Player";
        root->layer = 8;
        root->transform()->set_position(position);
        GameObject* eyeObject = world.CreateGameObject("Eye", root->transform());
        eyeObject->tag = "MainCamera";
        eyeObject->layer = 8;
        eyeObject->transform()->set_localPosition({0.0f, 1.6f, 0.0f});
        auto* eye = eyeObject->AddComponent<Camera>();
        GameObject* arms = world.CreateGameObject("Weapons", eyeObject->transform());
        auto* knife = world.CreateGameObject("Knife", arms->transform())->AddComponent<Weapon>();
        knife->isMelee = true;
        knife->infiniteAmmo = true;
        knife->damage = 10.0f;
        auto* rifle = world.CreateGameObject("Rifle", arms->transform())->AddComponent<Weapon>();
        rifle->damage = 100.0f;
        for (Weapon* w : {knife, rifle}) {
            w->aim = eyeObject->transform();
            w->muzzle = eyeObject->transform();
            w->owner = root->transform();
        }
        auto* switcher = arms->AddComponent<WeaponSwitcher>();
        switcher->weapons = {knife, rifle};
        switcher->currentWeapon = 1;
        root->AddComponent<BulletTime>();
        auto* player = root->AddComponent<FPSPlayer>();
        player->gravity = 0.0f; // no floor is built; the player just stands
        return {root, eye, switcher, knife, rifle};
    }

    // A guard whose front face is at `front` (its own origin 0.2 further along +z).
    GameObject* MakeGuard(const std::string& name, Vector3 front, int poolId = kPoolId,
                          bool instantiated = false, int bodies = 1) {
        GameObject* g = world.CreateGameObject(name);
        g->transform()->set_position(front + Vector3{0.0f, 0.0f, 0.2f});
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        auto* box = g->AddComponent<BoxCollider>();
        box->center = {0.0f, 0.85f, 0.0f};
        box->size = {0.6f, 1.7f, 0.4f};
        for (int i = 1; i < bodies; ++i) {
            GameObject* limb = world.CreateGameObject(i == 1 ? "Chest" : "Limb", g->transform());
            limb->transform()->set_localPosition({0.0f, 1.2f, 0.0f});
            limb->AddComponent<Rigidbody>();
            limb->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        }
        GameObject* bar = world.CreateGameObject("Healthbar", g->transform());
        g->AddComponent<CharacterAnimator>();
        g->AddComponent<NavigationAgent>();
        g->AddComponent<CharacterAI>()->sightRange = 0.0f;
        auto* damage = g->AddComponent<CharacterDamage>();
        damage->poolID = poolId;
        damage->Instantiated = instantiated;
        damage->Healthbar = bar;
        damage->deadReplacement = body;
        return g;
    }

    // The pool with a dead-body template at the guards' body index (kPoolId + 8).
    ObjectPool* MakePool() {
        GameObject* templateBody = world.CreateGameObject("SoldierBody");
        templateBody->SetActive(false);
        templateBody->layer = 13;
        templateBody->AddComponent<DestroyObject1>();
        auto* sound = templateBody->AddComponent<AudioSource>();
        sound->clip = AudioClip("soldier_fall");
        sound->set_enabled(false);
        GameObject* chest = world.CreateGameObject("Chest", templateBody->transform());
        chest->layer = 13;
        chest->AddComponent<Rigidbody>();
        chest->AddComponent<BoxCollider>();
        body = templateBody;
        auto* pool = world.CreateGameObject("Pool")->AddComponent<ObjectPool>();
        pool->templates.assign(kPoolId + CharacterDamage::kBodyPoolOffset + 1, nullptr);
        pool->templates[kPoolId + CharacterDamage::kBodyPoolOffset] = templateBody;
        return pool;
    }

    // The objective view playing one Kill objective over `targets`.
    StatmentView* KillObjective(const std::vector<GameObject*>& targets) {
        auto* view = world.CreateGameObject("Objectives")->AddComponent<StatmentView>();
        Objective kill;
        kill.type = ObjectiveTypes::Kill;
        for (GameObject* t : targets)
            kill.AsociatedObjects.push_back({false, t});
        view->AllObjectives = {Level{{kill}}};
        return view;
    }

    static CharacterDamage* DamageOf(GameObject* o) { return o->GetComponent<CharacterDamage>(); }
    static float BarX(GameObject* guard) { return guard->transform()->Find("Healthbar")->localScale().x; }
    // The rifle's shot, as the player's input would fire it.
    static void Shoot(const Player& p) { p.rifle->Fire(); }

    Ref<GameObject> body;
    PhysicsWorld physics{world};
};

} // namespace gw::test
