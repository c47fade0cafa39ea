// Classes named per kitchen family over one implementation: the tile and the popup of restaurant 1 carry
// no number, restaurant 2's carry 1, restaurants 3 to 6 their own number and all later kitchens 7.
#pragma once

#include "engine/object.h"

namespace game::upgrades {

// Names by class suffix 0 to 7; entry 2 is never used.
using FamilyNames = const char* const[8];

template <class Base, int Suffix, const FamilyNames& Names>
class PerFamily final : public Base {
    static_assert(Suffix == 0 || Suffix == 1 || (Suffix >= 3 && Suffix <= 7));

  public:
    PerFamily() : Base(Suffix) {}
    [[nodiscard]] const char* typeName() const override { return Names[Suffix]; }
};

// Adds the class of a suffix (restaurant 1's for an unknown one).
template <template <int> class Of, class Base>
Base& addForFamily(engine::Object& object, int suffix) {
    switch (suffix) {
        case 1:
            return object.add<Of<1>>();
        case 3:
            return object.add<Of<3>>();
        case 4:
            return object.add<Of<4>>();
        case 5:
            return object.add<Of<5>>();
        case 6:
            return object.add<Of<6>>();
        case 7:
            return object.add<Of<7>>();
        default:
            return object.add<Of<0>>();
    }
}

}  // namespace game::upgrades
