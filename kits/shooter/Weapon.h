#pragma once
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace gw {

// One of the player's weapons. A gun casts a ray from `aim` (the player's camera) and hands the
// hit to the struck character's damage receiver; it fires from a magazine (unless
// `infiniteAmmo`) and reloads from `reserveAmmo` when the magazine runs dry. A melee weapon swings
// instead: the blow lands `meleeSwingTime` seconds after the swing starts. The zoom narrows the
// aim camera's view in steps.
class Weapon : public Component {
  public:
    float damage = 100.0f;
    float range = 300.0f;
    float fireRate = 0.1f; // seconds between shots
    float force = 2.75f;
    int magazineSize = 30;
    int ammo = 30;
    int reserveAmmo = 90;
    float reloadTime = 2.0f;
    // Share of the reload still to go: 1 when it starts, 0 when the magazine is full again.
    float reloadProgress = 0.0f;
    bool infiniteAmmo = false;
    bool isMelee = false;
    float meleeSwingTime = 0.3f;
    float meleeRange = 1.8f;
    // Seconds until a started swing lands (0 when not swinging), and true while it lands.
    float meleeSwingDelay = 0.0f;
    bool meleeActive = false;
    // Everything but ignore-raycast and the player's own layer.
    int layerMask = ~((1 << 2) | (1 << 8));
    Ref<Transform> aim;
    Ref<Transform> muzzle;
    Ref<Transform> owner;
    // The scene object carrying what a game shows after a hit (its kill camera).
    Ref<GameObject> actionCamera;
    bool zoomed = false;
    int zoomLevel = 0;
    int maxZoom = 4;
    float baseFov = 60.0f;
    float zoomFov = 30.0f;

    // What a game adds to the gun: a call for every shot it fires, and one after every hit it
    // has handed to a damage receiver (with the muzzle position and the aim's Euler angles).
    static inline void (*onShotFired)(Weapon& weapon) = nullptr;
    static inline void (*afterHit)(Weapon& weapon, const RaycastHit& hit, Vector3 origin,
                                   Vector3 direction) = nullptr;

    void Awake() override;
    void Update() override;

    // Fires (or starts a swing); false when the weapon cannot fire now.
    bool Fire();
    void Zoom();
    void ZoomAdjust(int step);
    void StartReload();
    bool reloading() const { return reloading_; }
    bool swinging() const { return meleeSwingDelay > 0.0f || meleeActive; }
    Vector3 muzzlePosition() const;

  private:
    void Shoot();
    void Strike(Vector3 origin, Vector3 direction, float reach);
    void Land();
    void ApplyFov();

    float nextShot_ = 0.0f;
    double reloadEnd_ = 0.0;
    bool reloading_ = false;
};

} // namespace gw
