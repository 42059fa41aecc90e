// The category wheel: one slice per category, turned to the category played next, whose questions it hands
// to the game controller; after the last category to play, the controller's victory becomes the whole game's.
#pragma once

#include <string>
#include <vector>

#include "platform/object_ref_type.h"
#include "platform/resources.h"
#include "quiz/category.h"

namespace tiga {

class ZuvoCategorySelector : public Component {
    TIGA_COMPONENT(ZuvoCategorySelector)
public:
    // ---- settings
    std::vector<Ref<Category>> categories;
    int categoriesToVictory = 3;
    Ref<GameObject> victoryCanvas;
    AudioClipRef soundVictory;
    bool randomize = true;
    // Found at set-up when the scene has them; what is not found stays as the scene set it, so a wheel
    // under another name is wired here.
    Ref<GameObject> categoryWheelObject;  // "CategoryWheel"
    Ref<GameObject> categoryObject;       // the template slice "CategoryWheel/WheelHolder/Wheel/Category"
    Ref<GameObject> wheelPointer;         // "CategoryWheel/Pointer"
    Ref<GameObject> gameController;       // the object tagged "GameController"

    // ---- state
    int currentCategory = 0;  // the category played next; only StartGame moves it on
    float sliceSize = 0;      // the fill of each slice: 1 / number of categories
    float sliceAngle = 0;     // degrees between neighbouring slices: 360 / number of categories, in whole numbers

    // ---- operations for scene controls
    // Turns the wheel to `currentCategory`, plays its spin and hands category `setValue`'s questions over.
    void SetCategory(int setValue);
    // Starts the controller's game on the current category, takes its slice off the wheel and moves on.
    void StartGame();

    // ---- internal steps, public for tests
    std::vector<Ref<Category>>& ShuffleCategories(std::vector<Ref<Category>>& list);

    void OnEnable() override;
    void Start() override;
    static void describe(TypeBuilder<ZuvoCategorySelector>& t);

private:
    // set-up
    void loadDocuments();
    void dropUnsetCategories();
    void checkCategoriesToVictory();
    void findObjects();
    void buildWheel();
    void makeSlice(int i, Category& category, GameObject& wheel);
    // The category at `i`, or null when the index is outside the list.
    Category* category(int i) const;
    // "ZuvoCategorySelector on PATH: ", the start of every line this selector logs.
    std::string where() const;
};

}  // namespace tiga
