// The map's profile popup: the display name, the level, the avatar picture and frame, and two tabs of
// pictures and frames to choose from; every choice is stored at once and sent when signed in. And the
// game-services sign-in a world map tries on some of its starts.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/math.h"
#include "engine/text.h"

namespace game {

class ProfilePop : public engine::Component {
  public:
    std::string stringToEdit;
    engine::Ref<engine::InputField> mainInputField;
    // Shows what the name field holds; the field itself draws nothing.
    engine::Ref<engine::Text> nameText, nameHint;
    engine::Ref<engine::Text> varLvl;
    engine::Ref<engine::Image> avatarCur, frameCur, butAvs, butFrams;
    engine::Color colorSelected{1.0f, 0.85f, 0.3f, 1}, colorUnselected = engine::Color::white();
    engine::Ref<engine::Object> tabAvs, tabFrams, avatarsHolder, bordersHolder;

    void onShow() override;
    void ButtonAvatarClicked();
    void ButtonFrameClicked();
    void EditNameBut();
    // Stores and sends the edited name when it meets the rule; otherwise says why and keeps the old one.
    void NameChanged();
    void ChangeProfilePicture(int value);
    void ChangePictureBorder(int value);
    void Close();
    [[nodiscard]] const char* typeName() const override { return "ProfilePop"; }

  private:
    void choose(engine::Object* holder, int index, engine::Image* current);
    void tabs(bool pictures);
};

// Once at a world map's start: past level 9, on one start in five, signs a player who is not signed in
// to the phone's game services (a desktop has none).
class SyncGoogleGamesAndGameCenter : public engine::Component {
  public:
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "SyncGoogleGamesAndGameCenter"; }
};

}  // namespace game
