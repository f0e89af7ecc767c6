// SPDX-License-Identifier: GPL-3.0-or-later
// QsoGenerator: the exchange's shape and the tables it is varied from.
#include "practice/QsoGenerator.h"

#include <vector>

namespace quorix::practice {

namespace {

constexpr std::string_view kNames =
    "JOHN BOB TOM JIM BILL MIKE DAVE PAUL HANS PETER KLAUS JAN PIET MARCO LUCA JOSE PABLO "
    "YURI IVAN SERGEI OLEG TARO KEN HIRO ANNA MARIA EVA LENA ALEX ERIK LARS PIERRE JEAN TONY";
constexpr std::string_view kRigs = "IC7300 IC7610 FT991 FT710 TS590 K3 KX2 FT817 HOMEBREW";
constexpr std::string_view kAntennas = "DIPOLE VERTICAL YAGI LOOP WIRE GP HEXBEAM";
constexpr std::string_view kPowers = "5W 10W 50W 100W 200W 400W";
constexpr std::string_view kWeather = "SUNNY CLOUDY RAIN SNOW FOG WINDY WARM COLD";
constexpr std::string_view kGreetings = "GM GA GE";

}  // namespace

QsoGenerator::QsoGenerator(std::uint32_t seed) : draw_(seed), calls_(CallsignOptions{}, seed ^ 0x9E3779B9u) {}

std::string QsoGenerator::pick(std::string_view list) {
    std::vector<std::string_view> items;
    for (std::size_t i = 0; i < list.size();) {
        const std::size_t end = std::min(list.find(' ', i), list.size());
        if (end > i) items.push_back(list.substr(i, end - i));
        i = end + 1;
    }
    return std::string(items[draw_.below(static_cast<std::uint32_t>(items.size()))]);
}

std::string QsoGenerator::report() {
    // Readability 4 or 5, strength 5 to 9, tone 9; the sent form often cuts 9 to N.
    const std::string r = std::to_string(4 + draw_.below(2)) + std::to_string(5 + draw_.below(5)) + "9";
    std::string cut = r;
    if (draw_.percent(30))
        for (char& c : cut)
            if (c == '9') c = 'N';
    return cut;
}

std::string QsoGenerator::next() {
    const std::string a = calls_.next();
    const std::string qthA = pick(callPrefixes()[calls_.lastRow()].places);
    std::string b = calls_.next();
    while (b == a) b = calls_.next();
    const std::string qthB = pick(callPrefixes()[calls_.lastRow()].places);
    const std::string nameA = pick(kNames);
    std::string nameB = pick(kNames);
    while (nameB == nameA) nameB = pick(kNames);
    const std::string rstA = report();
    const std::string rstB = report();

    std::string t;
    t += "CQ CQ CQ DE " + a + " " + a + " " + a + " <AR> K ";
    t += a + " DE " + b + " " + b + " K ";
    t += b + " DE " + a + " " + pick(kGreetings) + " OM TNX FER CALL <BT> UR RST " + rstA + " " + rstA + " <BT> NAME " +
         nameA + " " + nameA + " <BT> QTH " + qthA + " " + qthA + " <BT> HW? <AR> " + b + " DE " + a + " <KN> ";
    t += a + " DE " + b + " R FB " + nameA + " TNX FER RPRT <BT> UR RST " + rstB + " " + rstB + " <BT> NAME " + nameB +
         " " + nameB + " <BT> QTH " + qthB + " " + qthB + " <BT> RIG " + pick(kRigs) + " PWR " + pick(kPowers) +
         " ANT " + pick(kAntennas) + " <BT> WX " + pick(kWeather) + " <BT> HW? <AR> " + a + " DE " + b + " <KN> ";
    t += b + " DE " + a + " R TNX " + nameB + " FB <BT> RIG " + pick(kRigs) + " PWR " + pick(kPowers) + " <BT> WX " +
         pick(kWeather) + " <BT> TNX FER QSO ES HPE CUAGN 73 <AR> " + b + " DE " + a + " <SK> ";
    t += a + " DE " + b + " TNX 73 GL <SK> EE";
    return t;
}

}  // namespace quorix::practice
