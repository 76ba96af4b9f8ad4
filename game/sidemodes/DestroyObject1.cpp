/*
 * Times a body's stay from each enable and then ends it by one of two routes, chosen by `ID`: a
 * nonzero value goes to the pool, zero means a delayed destroy. The sound is switched on through
 * the shared `Playcheck` flag and off again on either route.
 */
#include "game/sidemodes/DestroyObject1.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/shell/TextForms.h"
#include "kits/shooter/ObjectPool.h"

namespace gw {

GW_COMPONENT(DestroyObject1) {
    t.field("ID", &DestroyObject1::ID)
        .field("timetodistroy", &DestroyObject1::timetodistroy)
        .op("Recycle", &DestroyObject1::Recycle)
        .op("playaudio", &DestroyObject1::playaudio);
}

GW_STATIC_HOLDER(DestroyObject1) {
    h.field("Playcheck", &DestroyObject1::Playcheck);
}

void DestroyObject1::OnEnable() {
    Invoke("Recycle", timetodistroy);
    Debug::Log("Enabled");
}

void DestroyObject1::Update() {
    if (!Playcheck) return;
    playaudio();
    // The flag is shared by all bodies, so clearing it here keeps the others from answering the
    // same request.
    Playcheck = false;
}

void DestroyObject1::SetSound(bool on) {
    if (auto* sound = GetComponent<AudioSource>()) sound->set_enabled(on);
}

void DestroyObject1::playaudio() {
    SetSound(true);
}

void DestroyObject1::Recycle() {
    SetSound(false);
    if (ID != 0) {
        if (ObjectPool* pool = ObjectPool::Current()) pool->Return(gameObject(), ID);
        // The pool number lasts for one stay: it must be set again before the next `Recycle`,
        // which would otherwise destroy the body.
        ID = 0;
        Debug::Log("Recycled   " + gameObject()->name);
        return;
    }
    World::Current().Destroy(gameObject(), kRemoveDelay);
    Debug::Log(std::to_string(ID) + "  " + TextForms::Of(*gameObject()));
}

} // namespace gw
