// Writes the meta tables from the families below: meta/achievements.csv (ids 1 to 446, the ids the game
// counts), meta/cookbook.csv (the cook book's dishes and their unlock levels) and the cook book's
// descriptions in localization/cookbook.csv (the dishes' names are written by hand in dishes.csv). Same
// families, same bytes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Step {
    double goal;
    int coins, gems;
};

struct Family {
    int firstId;
    const char* key;  // the texts are "Achievements.<key>.Title" and "Achievements.<key>.Description"
    std::vector<Step> steps;
};

// Ids 1 to 26: one family per counted event, its ids in a row.
const std::vector<Family> kFamilies = {
    {1, "Customers", {{25, 100, 0}, {150, 250, 1}, {750, 500, 2}, {3000, 1000, 5}}},
    {5, "Drinks", {{50, 100, 0}, {300, 300, 1}, {1500, 800, 3}}},
    {8, "Earnings", {{1000, 100, 0}, {20000, 500, 2}, {200000, 1500, 5}}},
    {11, "Tips", {{100, 150, 0}, {1000, 600, 2}}},
    {13, "Orders", {{100, 100, 0}, {2000, 600, 2}}},
    {15, "BuyTime", {{3, 0, 2}}},
    {16, "BuyCustomers", {{3, 0, 2}}},
    {17, "BoostFast", {{5, 200, 1}}},
    {18, "BoostNoBurn", {{5, 200, 1}}},
    {19, "BoostDouble", {{5, 200, 1}}},
    {20, "Combos", {{10, 150, 0}, {150, 700, 3}}},
    {22, "Lost", {{10, 50, 0}, {50, 150, 1}, {200, 400, 2}}},
    {25, "Burnt", {{10, 50, 0}, {100, 300, 1}}},
};

// Five goals for every dish kind of a restaurant.
const std::vector<Step> kDishSteps = {
    {10, 50, 0}, {50, 150, 0}, {150, 300, 1}, {400, 600, 2}, {1000, 1200, 4}};

struct Kind {
    int firstId;
    int restaurant;
    const char* key;
};

// The per-restaurant dish ids: restaurant 1 has two main dishes; 2 to 28 add the side; 9 adds a drink.
std::vector<Kind> dishKinds() {
    std::vector<Kind> kinds{{27, 1, "MainDish"}, {32, 1, "SecondDish"}};
    for (int r = 2; r <= 28; ++r) {
        const int b = r <= 9 ? 37 + 15 * (r - 2) : 162 + 15 * (r - 10);
        kinds.push_back({b, r, "MainDish"});
        kinds.push_back({b + 5, r, "SecondDish"});
        kinds.push_back({b + 10, r, "Side"});
        if (r == 9) kinds.push_back({157, 9, "Drink"});
    }
    return kinds;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void row(std::string& out, int id, const char* key, int restaurant, int tier, const Step& s) {
    auto reward = [](int amount, const char* type) {
        return amount > 0 ? std::string(type) : std::string("None");
    };
    const int first = s.coins > 0 ? s.coins : s.gems;
    const char* firstType = s.coins > 0 ? "Gold" : "Gem";
    const int second = s.coins > 0 ? s.gems : 0;
    out += std::to_string(id) + ",Achievements." + key + ".Title,Achievements." + key + ".Description," +
           number(s.goal) + "," + reward(first, firstType) + "," + std::to_string(first) + "," +
           reward(second, "Gem") + "," + std::to_string(second) + ",kitchora.achievement." +
           std::to_string(id) + "," + std::to_string(restaurant) + "," + std::to_string(tier) + "\n";
}

std::string achievements() {
    std::string out =
        "id,titleLocalized,descriptionLocalized,finishedAtValue,rewardType,rewardInt,rewardType2,rewardInt2,"
        "id_gp,"
        "restaurant,tier\n";
    for (const Family& f : kFamilies)
        for (std::size_t t = 0; t < f.steps.size(); ++t)
            row(out, f.firstId + static_cast<int>(t), f.key, 0, static_cast<int>(t) + 1, f.steps[t]);
    for (const Kind& k : dishKinds())
        for (std::size_t t = 0; t < kDishSteps.size(); ++t)
            row(out, k.firstId + static_cast<int>(t), k.key, k.restaurant, static_cast<int>(t) + 1,
                kDishSteps[t]);
    return out;
}

// Cook book tabs: their first dish and the levels their dishes open over.
struct Tab {
    int firstDish, lastDish, firstLevel, lastLevel;
};
constexpr Tab kTabs[] = {{1, 15, 1, 110},    {16, 27, 111, 230}, {28, 39, 231, 350},
                         {40, 51, 351, 470}, {52, 63, 471, 590}, {64, 75, 591, 710}};

int unlockLevel(const Tab& tab, int dish) {
    const int count = tab.lastDish - tab.firstDish + 1;
    return tab.firstLevel + (dish - tab.firstDish) * (tab.lastLevel - tab.firstLevel + 1) / count;
}

std::string cookbook() {
    std::string out = "dish,unlockAtLvl\n";
    for (const Tab& tab : kTabs)
        for (int d = tab.firstDish; d <= tab.lastDish; ++d)
            out += std::to_string(d) + "," + std::to_string(unlockLevel(tab, d)) + "\n";
    return out;
}

// A dish's description, "{L}" its unlock level: English first, then the game's other languages in the
// order of the localization header.
constexpr const char* kDescriptions[] = {
    "Unlocked at level {L}.",
    "تُفتح في المستوى {L}.",
    "Ontgrendeld op level {L}.",
    "Débloquée au niveau {L}.",
    "Freigeschaltet ab Level {L}.",
    "Terbuka di level {L}.",
    "Sbloccata al livello {L}.",
    "レベル{L}で解放。",
    "레벨 {L}에서 잠금 해제.",
    "Odblokowany na poziomie {L}.",
    "Desbloqueada no nível {L}.",
    "Открывается на уровне {L}.",
    "Se desbloquea en el nivel {L}.",
    "ปลดล็อกที่ด่าน {L}",
    "{L}. seviyede açılır.",
    "Mở khóa ở cấp {L}.",
    "第{L}关解锁。",
    "第{L}關解鎖。",
};

std::string fill(std::string text, std::string_view mark, int value) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(value));
    return text;
}

std::string cookbookTexts() {
    std::string out =
        "key,English,Arabic,Dutch,French,German,Indonesian,Italian,Japanese,Korean,Polish,Portuguese,Russian,"
        "Spanish,Thai,Turkish,Vietnamese,ChineseSimplified,ChineseTraditional\n";
    for (const Tab& tab : kTabs)
        for (int d = tab.firstDish; d <= tab.lastDish; ++d) {
            out += "Dishes.Description." + std::to_string(d);
            for (const char* l : kDescriptions)
                out.append(1, ',').append(fill(l, "{L}", unlockLevel(tab, d)));
            out += "\n";
        }
    return out;
}

bool write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = "data";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--out") dir = argv[i + 1];
    const bool ok = write(dir / "meta" / "achievements.csv", achievements()) &&
                    write(dir / "meta" / "cookbook.csv", cookbook()) &&
                    write(dir / "localization" / "cookbook.csv", cookbookTexts());
    if (!ok) std::cerr << "could not write below " << dir << "\n";
    return ok ? 0 : 1;
}
