#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/level/Level.h"

namespace gw {

// Works a mission's objectives through in order: shows each one's objects, counts Kill
// objectives down, fades an image in and out between objectives and reports success after the
// last one.
class StatmentView : public Component {
  public:
    // Indexed by mission number.
    std::vector<Level> AllObjectives;
    Ref<Image> toFade;
    int Progress = 0;
    int Enemies = 0;

    static inline Ref<StatmentView> instance;

    static constexpr float kSetcheckDelay = 3.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitObjeiveMech();
    void Progressed();
    void EnemyKilled();
    void checklastobjective(std::string text);
    void settextontext(std::string text);
    void setcheck();
    void on_highlightedtext() {}
    void off_highlightedtext() {}

    bool started() const { return Started; }
    bool fadingNow() const { return fading; }

  private:
    const std::vector<Objective>* Objectives() const;
    const Objective* Current() const;
    void LogProgress() const;
    void BeginFade();
    void FadeIn();
    void FadeOut();
    void SwitchObjectives();
    void HighlightText();

    int currentLevel = 0;
    bool Started = false;
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;
};

} // namespace gw
