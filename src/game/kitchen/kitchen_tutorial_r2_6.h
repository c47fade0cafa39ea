// The lessons of restaurants 2 and 4 to 6 and restaurant 3's slides, as the burrito kitchens, their
// clocks, tiles and drops request them. Every request does nothing while the restaurant's lesson is off.
#pragma once

#include <string_view>

namespace game::burrito {

// Restaurant 2 and 4 to 6 have a lesson overlay; 3 has slides and no flag.
[[nodiscard]] bool tutorialOn(int restaurant) noexcept;
[[nodiscard]] int tutorialStep(int restaurant) noexcept;
void tutorialSetStep(int restaurant, int step);
// The same by lesson overlay number (2 to 7), for a kitchen that serves several restaurants.
void lessonSetStep(int overlay, int step);
// Ends the lesson: flag off, overlay hidden, key stored.
void tutorialFinish(int restaurant, std::string_view key);
// The key a serve ends the lesson with: day 1 on the restaurant's first level, day 2 otherwise.
[[nodiscard]] const char* tutorialDayKey(int restaurant, int level) noexcept;

// Restaurant 3's slides after a cooked burrito or taco meat went onto a plate.
void slideChocolate();
void slideVanilla();

}  // namespace game::burrito
