#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"

namespace gw {

class Terrain;

// A bucket that digs on contact: each time it touches the terrain it sinks a small patch (placed
// two cells further along x and z than the excavator's every-frame dig would put it) and runs
// its own copy of the fill and tip rules on the shared bucket flags. Development builds keep a
// copy of the terrain and put it back when the game quits.
class RaiseLowerTerrain1 : public Component {
  public:
    bool TestWithMouse = false;
    Ref<Terrain> myTerrain;
    int SmoothArea = 0;
    int DeformationTextureNum = 1;
    Ref<Transform> Diggerposition; // handed over by setposition; the dig itself is at this object

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnApplicationQuit() override;

    void setposition(Ref<Transform> temp);

  protected:
    int alphaMapWidth = 0;
    int alphaMapHeight = 0;
    int numOfAlphaLayers = 0;

  private:
    void raiselowerTerrainArea(Vector3 point, int lenx, int lenz, int smooth, float incdec);
    Vector3 ShiftedPoint(Vector3 point, int lenx, int lenz, int smooth, Vector3 size) const;

    int xResolution = 0;
    int zResolution = 0;
    FloatArray2D heightMapBackup;
    FloatArray3D alphaMapBackup;
    Vector3 pos;
};

} // namespace gw
