// The category wheel: set-up from the category list, the turn and spin each time the wheel screen shows, and
// the start of each category's play.
#include "quiz/zuvo_category_selector.h"

#include <cmath>
#include <numbers>

#include "common/scene_steps.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

namespace {

// ---- angles on the canvas: degrees about z, counterclockwise with y up, as GameObject::toWorld turns

// The rotation on the canvas: the object's own and each of its ancestors' added up.
float canvasRotation(const GameObject& object) {
    float degrees = 0;
    for (const GameObject* o = &object; o && !o->isSceneRoot(); o = o->parent()) degrees += o->rect.rotation;
    return degrees;
}

// Turns `object` to `degrees` on the canvas, whatever its ancestors are turned by.
void setCanvasRotation(GameObject& object, float degrees) {
    GameObject* parent = object.parent();
    object.rect.rotation = degrees - (parent ? canvasRotation(*parent) : 0);
}

Vec2 rotated(Vec2 v, float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Moves `object` about the canvas point `centre` by `degrees` and turns it by as much.
void turnAbout(GameObject& object, Vec2 centre, float degrees) {
    object.SetWorldPosition(centre + rotated(object.worldPosition() - centre, degrees));
    object.rect.rotation += degrees;
}

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(int n) {
    int lastTwo = n % 100, last = n % 10;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

}  // namespace

void ZuvoCategorySelector::describe(TypeBuilder<ZuvoCategorySelector>& t) {
    using S = ZuvoCategorySelector;
    t.field("categories", &S::categories).field("categoriesToVictory", &S::categoriesToVictory);
    t.field("victoryCanvas", &S::victoryCanvas).field("soundVictory", &S::soundVictory);
    t.field("randomize", &S::randomize);
    t.field("categoryWheelObject", &S::categoryWheelObject).field("categoryObject", &S::categoryObject);
    t.field("wheelPointer", &S::wheelPointer).field("gameController", &S::gameController);

    t.state("currentCategory", &S::currentCategory).state("sliceSize", &S::sliceSize).state("sliceAngle", &S::sliceAngle);

    t.op("SetCategory", &S::SetCategory).op("StartGame", &S::StartGame);
}

// ---- set-up

// On the first showing this comes before Start, while the wheel is not yet known: then it does nothing.
void ZuvoCategorySelector::OnEnable() { SetCategory(currentCategory); }

void ZuvoCategorySelector::Start() {
    loadDocuments();
    dropUnsetCategories();
    checkCategoriesToVictory();
    if (randomize) ShuffleCategories(categories);
    findObjects();
    buildWheel();
    SetCategory(currentCategory);
}

void ZuvoCategorySelector::loadDocuments() {
    for (const Ref<Category>& c : categories)
        if (c) c->LoadDocument();
}

void ZuvoCategorySelector::dropUnsetCategories() {
    std::vector<Ref<Category>> kept;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (categories[i])
            kept.push_back(categories[i]);
        else
            engine().log().Error(where() + "categories entry " + std::to_string(i) + " names no category; it is dropped");
    }
    categories = std::move(kept);
}

// The game is won after a category that is on the list: at the latest the last one, at the earliest the first.
void ZuvoCategorySelector::checkCategoriesToVictory() {
    Log& log = engine().log();
    int n = static_cast<int>(categories.size());
    if (n == 0) {
        log.Error(where() + "no categories are set, so the wheel has nothing to offer");
        return;
    }
    std::string asked = "categoriesToVictory is " + std::to_string(categoriesToVictory);
    if (categoriesToVictory > n) {
        std::string set = n == 1 ? "only 1 category is set" : "only " + std::to_string(n) + " categories are set";
        log.Warning(where() + asked + " but " + set + "; the game is won after the " + ordinal(n));
        categoriesToVictory = n;
    } else if (categoriesToVictory < 1) {
        log.Warning(where() + asked + ", below 1; the game is won after the 1st");
        categoriesToVictory = 1;
    }
}

// Each one only when found: what is not found stays as the scene set it, and a missing wheel is said once.
void ZuvoCategorySelector::findObjects() {
    Engine& e = engine();
    if (GameObject* o = e.Find("CategoryWheel")) categoryWheelObject = o;
    if (GameObject* o = e.Find("CategoryWheel/WheelHolder/Wheel/Category")) categoryObject = o;
    if (GameObject* o = e.FindWithTag("GameController")) gameController = o;
    if (GameObject* o = e.Find("CategoryWheel/Pointer")) wheelPointer = o;
    if (!categoryWheelObject)
        e.log().Error(where() + "there is no \"CategoryWheel\" and categoryWheelObject is not set, so the wheel is neither made nor turned");
    else if (!categoryObject)
        e.log().Error(where() + "there is no template slice \"CategoryWheel/WheelHolder/Wheel/Category\" and categoryObject is not set, "
                                "so no slices are made");
    if (!gameController)
        e.log().Error(where() + "no object is tagged \"GameController\" and gameController is not set, so no category is handed over");
}

void ZuvoCategorySelector::buildWheel() {
    if (!categoryWheelObject || !categoryObject) return;
    GameObject* wheel = categoryWheelObject->child("WheelHolder/Wheel");
    if (!wheel) return;
    int n = static_cast<int>(categories.size());
    if (n > 0) {
        sliceSize = 1.0f / static_cast<float>(n);
        // Whole degrees: with 7 categories 51, so that the slices overlap a little and leave a gap after the last.
        sliceAngle = static_cast<float>(360 / n);
        for (int i = 0; i < n; ++i) makeSlice(i, *categories[i], *wheel);
    }
    categoryObject->SetActive(false);
}

void ZuvoCategorySelector::makeSlice(int i, Category& category, GameObject& wheel) {
    const GameObject& model = *categoryObject;
    GameObject& slice = engine().Instantiate(model, wheel);
    // Named apart from the template, so that a path to the template never finds a copy.
    slice.name = model.name + std::to_string(i + 1);
    Vec2 size = model.size();
    slice.SetSize(0, size.x);
    slice.SetSize(1, size.y);
    slice.SetWorldPosition(model.worldPosition());
    slice.rect.localScale = model.rect.localScale;
    setCanvasRotation(slice, static_cast<float>(i) * sliceAngle);

    if (GameObject* fill = slice.child("Slice"))
        if (auto* image = fill->GetComponent<Image>()) {
            image->color = category.categoryColor;
            image->fillAmount = sliceSize;
        }
    showText(slice.child("Text"), category.categoryName);
    category.categoryObject = &slice;
    if (GameObject* icon = slice.child("Icon")) {
        if (auto* image = icon->GetComponent<Image>()) image->sprite = category.categoryIcon;
        // Half a slice on, so that the icon sits in the middle of its slice.
        turnAbout(*icon, categoryWheelObject->worldPosition(), sliceAngle * 0.5f);
    }
}

std::vector<Ref<Category>>& ZuvoCategorySelector::ShuffleCategories(std::vector<Ref<Category>>& list) {
    return shuffle(list, engine().random());
}

// ---- the wheel screen

void ZuvoCategorySelector::SetCategory(int setValue) {
    if (!categoryWheelObject) return;
    GameObject& wheelObject = *categoryWheelObject;
    // The field, not the argument: the wheel always rests on the category played next.
    if (GameObject* wheel = wheelObject.child("WheelHolder/Wheel"))
        wheel->rect.rotation = -(static_cast<float>(currentCategory) * sliceAngle);
    if (auto* spin = wheelObject.GetComponent<Animation>()) spin->Play();
    Category* chosen = category(setValue);
    if (gameController && chosen) gameController->SendMessage("SetQuestions", Arg::value(chosen->questions));
}

void ZuvoCategorySelector::StartGame() {
    Category* played = category(currentCategory);
    if (!played) {
        engine().log().Warning(where() + "every category has been played, so StartGame starts nothing");
        return;
    }
    if (gameController) gameController->SendMessage("StartGame");
    setShown(played->categoryObject.get(), false);
    played->alreadyUsed = true;
    ++currentCategory;
    if (currentCategory < categoriesToVictory) return;
    // From here on the controller's victory is the whole game's.
    if (auto* controller = gameController ? gameController->GetComponent<ZuvoGameController>() : nullptr) {
        controller->victoryCanvas = victoryCanvas;
        controller->soundVictory = soundVictory;
    }
}

Category* ZuvoCategorySelector::category(int i) const {
    if (i < 0 || i >= static_cast<int>(categories.size())) return nullptr;
    return categories[static_cast<size_t>(i)].get();
}

std::string ZuvoCategorySelector::where() const { return "ZuvoCategorySelector on " + gameObject().path() + ": "; }

}  // namespace tiga
