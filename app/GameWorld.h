#pragma once
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

// The running game's world with the engine services wired into its frame.
class GameWorld {
  public:
    GameWorld();
    ~GameWorld();
    World& world() { return world_; }
    // Ends the run as the engine does when the application quits.
    void Quit();

  private:
    World world_;
    PhysicsWorld physics_{world_};
};

} // namespace gw
