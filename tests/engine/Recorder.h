#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gw::test {

// Writes every lifecycle hook it receives into one shared log as "<object name>.<hook>", so a
// test can read back the order in which the world called things. Its fields cover each kind of
// serialised reference, for the scene loader's tests.
class Recorder : public Component {
  public:
    static inline std::vector<std::string> log;

    float speed = 0.0f;
    std::string label;
    Ref<GameObject> other;
    Ref<Transform> anchor;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> targets;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    // Bound by name, for Invoke.
    void Ping() { Record("Ping"); }

    void Record(std::string_view what) const { log.push_back(gameObject()->name + "." + std::string(what)); }
};

} // namespace gw::test
