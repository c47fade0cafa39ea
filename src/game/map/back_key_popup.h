// Popups that the back key leaves their own way, as their close, OK or claim button would.
#pragma once

namespace game {

class BackKeyPopup {
  public:
    virtual ~BackKeyPopup() = default;
    // Takes the popup's way out; false when it is already on its way out, so the key goes to the
    // popup below.
    virtual bool backKey() = 0;

  protected:
    BackKeyPopup() = default;
    BackKeyPopup(const BackKeyPopup&) = default;
    BackKeyPopup& operator=(const BackKeyPopup&) = default;
};

}  // namespace game
