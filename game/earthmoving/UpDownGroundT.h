#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/Terrain.h"
#include "game/level/TerrainRestore.h"

namespace gw {

// The excavator missions' ground and load keeper, on the level director's object.
//
// Ground: picks the mission's terrain at creation, copies its height and texture-layer maps
// before the first frame and writes the copies back on every way out of the mission (result
// panels, `resetTerrain` from scene wiring, quitting), so each mission starts on authored ground.
//
// Loads: every frame it digs where a bucket works the ground, fills the bucket at the filling
// angle, tips a load into the truck at the emptying angle (three loads fill it and end a loading
// mission), and animates a full truck tipping its bed. The bucket and truck state lives in
// GlobalScripts; the bucket triggers and the operating rigs raise the input flags.
class UpDownGroundT : public Component, public TerrainRestore {
  public:
    bool TestWithMouse = false;
    Ref<gw::Terrain> myTerrain;
    std::vector<Ref<gw::Terrain>> Terrain;
    int SmoothArea = 0;
    int DeformationTextureNum = 1;
    Ref<Transform> Diggerposition;
    Ref<Transform> diggerPosition1;
    Ref<GameObject> MudOBJ;
    Ref<GameObject> TruckCol;
    Ref<GameObject> BucketMud;
    Ref<GameObject> OutsideMudOBj;
    Ref<GameObject> MudOBJ1;
    Ref<GameObject> BucketMud1;
    Ref<GameObject> OutsideMudOBj1;
    std::vector<Ref<Transform>> MudPosition;
    std::vector<Ref<Transform>> OutsideMudPosition;
    std::vector<Ref<Transform>> FilledText;
    std::vector<Ref<GameObject>> particals;
    Ref<GameObject> TruckEmptyParticals;
    Ref<GameObject> TruckEmptyParticals1;
    Ref<Transform> textpos1;
    Ref<Transform> textpos2;

    // The excavator's lengths of a dig, in height cells; the wheel loader's is wider.
    static constexpr int kExcavatorDig = 4;
    static constexpr int kLoaderDig = 10;
    static constexpr float kDigStep = -0.0005f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void ResetTerrain() override;
    void resetTerrain();

    void setposition(Ref<Transform> temp);
    void FullTruck();
    void ActivateParticals();
    void particalsoff();
    void AudioOff();
    void Success();
    void SuccessCondition(int temp);

    int numberofbucketsForTests() const { return numberofbuckets; }
    // Whether the wheel loader's bucket digs this frame: in the ground on a mission that digs with
    // it. The game keeps no earth in that bucket; the window fills it while this holds.
    static bool LoaderDigs();

  protected:
    int alphaMapWidth = 0;
    int alphaMapHeight = 0;
    int numOfAlphaLayers = 0;

  private:
    struct LoadRow;
    struct LoadTable;

    void StartFromEmpty();

    // Ground keeping.
    void ChooseTerrain();
    void TakeCopies();
    void ShowMissionTerrains();

    // The per-frame cycle, in its order.
    void Dumping();
    void LoaderDigging();
    void ExcavatorDigging();
    void TruckEmptying();

    void raiselowerTerrainArea(Vector3 point, int lenx, int lenz, int smooth, float incdec);
    void DigAt(const Ref<Transform>& digPoint, int length);
    void FillBucket();
    void LoadTruck();
    void TruckBecomesFull();
    void EndDump();
    void LabelOffLater(size_t index);

    Coroutine EmptyTruck();
    Coroutine Textoff(Ref<GameObject> temp);

    int xResolution = 0;
    int zResolution = 0;
    FloatArray2D heights;
    FloatArray2D heightMapBackup;
    FloatArray3D alphaMapBackup;
    Vector3 pos;
    int numberofbuckets = 0;
    bool checkforsuccess = true;
};

} // namespace gw
