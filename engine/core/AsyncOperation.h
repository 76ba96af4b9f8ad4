#pragma once

namespace gw {

// Progress of a background operation (scene loads). A scene load reports up to 0.9 and then waits
// for `allowSceneActivation` before it completes.
class AsyncOperation {
  public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

} // namespace gw
