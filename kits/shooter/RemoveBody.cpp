/*
 * Destroys its game object once a deadline in game time has passed; Enable and OnEnable set the
 * deadline, and Update checks it.
 */
#include "kits/shooter/RemoveBody.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(RemoveBody) {
    t.field("bodyStayTime", &RemoveBody::bodyStayTime)
        .op("Enable", &RemoveBody::Enable)
        .op("Disable", &RemoveBody::Disable);
}

void RemoveBody::Enable(float stayTime) {
    bodyStayTime = stayTime;
    // Set here too, so the count restarts even when the component is already enabled.
    due_ = Time::timeAsDouble + bodyStayTime;
    set_enabled(true);
}

void RemoveBody::OnEnable() {
    due_ = Time::timeAsDouble + bodyStayTime;
}

void RemoveBody::Update() {
    if (Time::timeAsDouble + kTimeEpsilon >= due_) World::Current().Destroy(gameObject());
}

} // namespace gw
