#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace gw {

class Collider;
struct Collision;

// On a route machine (truck, excavator, wheel loader, tractor): pays coins for the pick-up points
// it drives through, turns the route arrow to the next point, and ends the mission when the
// machine hits a wall or a traffic car.
class WayPointSystem : public Component {
  public:
    Ref<GameObject> Arrow;
    std::vector<Ref<Transform>> TruckWaypointGroup;
    std::vector<Ref<Transform>> ExcavatorWayPointGroup;
    std::vector<Ref<Transform>> LoaderWayPointGroup;
    Ref<Transform> ActiveWayPointGroup;
    std::vector<Ref<Transform>> waypoints;
    int currpoint = 0;
    Ref<AudioSource> audiosource1;
    AudioClip checkpoint;
    AudioClip explotion;
    AudioClip metal;
    bool Truck = false;
    bool Excavator = false;
    bool Loader = false;
    bool tractor = false;
    std::vector<Ref<GameObject>> Particals;
    // The machine's materials: the renderers whose colour a crash blackens.
    std::vector<Ref<MeshRenderer>> Objs;
    Color black = Color::black();
    std::vector<Color> objcolor;
    std::vector<Ref<GameObject>> power_particles;
    Ref<GameObject> coin_image;
    Ref<Text> coin;
    int current = 0;
    int currentcoins = 0;

    static constexpr float kFailDelay = 3.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    void snowclear(int temp);
    void coin_imagefunc();
    void coin_imagefalse();

    // The route set-up: the arrow points along `route` from its first point on.
    void FollowRoute(const std::vector<Ref<Transform>>& route);

    bool looking() const { return Looknow; }
    int routeLength() const { return temp; }
    bool crashed() const { return !checkwall; }

  private:
    void PickUp(GameObject& point);
    void Crash(GameObject& wall);
    void Play(const AudioClip& clip);
    void HideMissionGroups();

    bool Looknow = false;
    int temp = 0;
    bool checkwall = true;
};

} // namespace gw
