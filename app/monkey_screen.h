// What a player can reach on the screen as it is now: the monkey presses these, and the stuck watch
// asks whether there are any.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class Button;
class Engine;
class GameObject;
class HouseAds;
class Slider;

// Shown, enabled and interactable, centred on the canvas, and what a tap at its centre lands on:
// a button under a pause screen or a card is out of reach, as it is for a finger.
std::vector<Button*> reachableButtons(Engine& engine);
std::vector<Slider*> reachableSliders(Engine& engine);

// The house advert covering the game, or null (no adverts, the scripted ones, or none shown).
const HouseAds* coveringAdvert(Engine& engine);

// The path the scenario commands take to `object` ("Canvas/Grid/#3" where siblings share its name),
// or empty when no path leads there.
std::string pathTo(Engine& engine, const GameObject& object);

}  // namespace tiga
