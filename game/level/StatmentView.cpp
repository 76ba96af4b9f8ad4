/*
 * Steps through the current mission's objectives with Progress as the index. InitObjeiveMech shows
 * the first one; after that Progressed, or EnemyKilled when its count runs out, raises Progress
 * and either reports success or calls BeginFade. Update then raises the image's alpha, swaps the
 * objects through SwitchObjectives once it is full, and lowers it again. Start has to set
 * currentLevel before any of this, since Objectives picks the table row by it.
 */
#include "game/level/StatmentView.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/Manager_Vorel.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/Shown.h"
#include "game/shell/SideModeLink.h"

namespace gw {

GW_COMPONENT(StatmentView) {
    t.field("AllObjectives", &StatmentView::AllObjectives)
        .field("toFade", &StatmentView::toFade)
        .field("Progress", &StatmentView::Progress)
        .field("Enemies", &StatmentView::Enemies)
        .op("InitObjeiveMech", &StatmentView::InitObjeiveMech)
        .op("Progressed", &StatmentView::Progressed)
        .op("EnemyKilled", &StatmentView::EnemyKilled)
        .op("checklastobjective", &StatmentView::checklastobjective)
        .op("settextontext", &StatmentView::settextontext)
        .op("setcheck", &StatmentView::setcheck)
        .op("on_highlightedtext", &StatmentView::on_highlightedtext)
        .op("off_highlightedtext", &StatmentView::off_highlightedtext);
}

namespace {
void ShowObjects(const Objective& objective) {
    for (const AssociatedObject& a : objective.AsociatedObjects)
        SetShown(a.AObject, true);
}

// The kill count is the number of listed objects, so a Kill objective has to list one object per
// enemy.
int CountOf(const Objective& objective) {
    return static_cast<int>(objective.AsociatedObjects.size());
}

void ReportSuccess() {
    if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->OnSuccessAfter();
}
} // namespace

void StatmentView::Awake() {
    instance = this;
}

void StatmentView::Start() {
    Started = false;
    currentLevel = GlobalScripts::CurrLevelIndex;
}

// The table must cover every mission played with this view; a mission it lacks has no objectives.
const std::vector<Objective>* StatmentView::Objectives() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return nullptr;
    return &AllObjectives[static_cast<size_t>(currentLevel)].All;
}

// Past the last objective there is none; reports that arrive then change nothing.
const Objective* StatmentView::Current() const {
    const std::vector<Objective>* all = Objectives();
    if (!all || Progress < 0 || Progress >= static_cast<int>(all->size())) return nullptr;
    return &(*all)[static_cast<size_t>(Progress)];
}

void StatmentView::InitObjeiveMech() {
    Started = true;
    Progress = 0;
    const Objective* first = Current();
    if (!first) return;
    if (first->type == ObjectiveTypes::Kill) Enemies = CountOf(*first);
    ShowObjects(*first);
}

void StatmentView::Update() {
    if (!Started || !fading) return;
    if (fadeIn)
        FadeIn();
    else if (fadeOut)
        FadeOut();
}

// Adds game time to the alpha, so a fade from 0 takes one game second. The frame that reaches 1
// returns, and the switch waits for the next Update; with no image the switch happens at once.
void StatmentView::FadeIn() {
    Image* image = toFade.get();
    if (image && image->color.a < 1.0f) {
        image->color.a = std::min(1.0f, image->color.a + Time::deltaTime);
        return;
    }
    fadeIn = false;
    fadeOut = true;
    SwitchObjectives();
}

void StatmentView::FadeOut() {
    Image* image = toFade.get();
    if (image && image->color.a > 0.0f) {
        image->color.a = std::max(0.0f, image->color.a - Time::deltaTime);
        return;
    }
    fadeOut = false;
    fading = false;
    fadeIn = false;
    if (image) image->gameObject()->SetActive(false);
}

void StatmentView::SwitchObjectives() {
    const std::vector<Objective>* all = Objectives();
    if (!all) return;
    const int count = static_cast<int>(all->size());
    // Progress has already moved on, so the objective just finished is one back: at Progress 2 it
    // is entry 1. Objects not marked DisableOnNext are left as they are.
    if (Progress >= 1 && Progress - 1 < count)
        for (const AssociatedObject& a : (*all)[static_cast<size_t>(Progress - 1)].AsociatedObjects)
            if (a.DisableOnNext) SetShown(a.AObject, false);
    if (const Objective* next = Current()) {
        ShowObjects(*next);
        if (next->type == ObjectiveTypes::Kill) Enemies = CountOf(*next);
    }
}

void StatmentView::LogProgress() const {
    if (currentLevel == 0) Debug::Log("Current " + std::to_string(Progress));
}

void StatmentView::BeginFade() {
    fading = true;
    fadeIn = true;
    fadeOut = false;
}

void StatmentView::Progressed() {
    ++Progress;
    LogProgress();
    const std::vector<Objective>* all = Objectives();
    // Progress was raised first, so with three objectives the third report makes it 3 and ends the
    // mission without a fade. A mission without a table row reports success on its first report.
    if (!all || Progress >= static_cast<int>(all->size())) {
        ReportSuccess();
        return;
    }
    if (Image* image = toFade.get()) image->gameObject()->SetActive(true);
    BeginFade();
}

void StatmentView::EnemyKilled() {
    // Scheduled before the checks, so the bullet-hit flag is re-armed even after a kill that
    // doesn't count towards an objective.
    Invoke("setcheck", kSetcheckDelay);
    const Objective* current = Current();
    if (!current || current->type != ObjectiveTypes::Kill) return;
    // With three enemies the count goes 2, 1, 0, and only the third kill moves on.
    if (--Enemies > 0) return;
    ++Progress;
    LogProgress();
    // Current was not null above, so Objectives is not null here either.
    if (Progress >= static_cast<int>(Objectives()->size())) {
        ReportSuccess();
        Debug::Log("Yahan se Success huwa");
        return;
    }
    // Unlike Progressed, the fade image keeps whatever visibility it has.
    BeginFade();
}

void StatmentView::HighlightText() {
    Invoke("on_highlightedtext", 0.0f);
    Invoke("off_highlightedtext", 0.0f);
}

void StatmentView::checklastobjective(std::string) {
    HighlightText();
}

void StatmentView::settextontext(std::string) {
    HighlightText();
}

void StatmentView::setcheck() {
    SideModeLink::RearmBulletHitCheck();
}

} // namespace gw
