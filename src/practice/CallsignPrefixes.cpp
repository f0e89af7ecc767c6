// SPDX-License-Identifier: GPL-3.0-or-later
// The prefix table. The blocks are those the ITU allocates to each country (Radio Regulations,
// Appendix 42, "Table of allocation of international call sign series"), narrowed to the forms
// amateur stations in those countries use; the weights are our own rough shares of the stations
// heard on the HF bands (the United States, Germany, Japan, Italy, Spain and Russia loud among them).
#include "practice/CallsignPrefixes.h"

namespace quorix::practice {

const std::vector<CallPrefix>& callPrefixes() {
    // clang-format off
    static const std::vector<CallPrefix> table = {
        {"K",  90, "23", "DENVER BOSTON DALLAS OHIO TEXAS SEATTLE"},
        {"W",  80, "23", "CHICAGO ATLANTA MIAMI PHOENIX IOWA MAINE"},
        {"N",  50, "23", "TAMPA RENO OMAHA BUFFALO TULSA"},
        {"AA", 10, "12", "ALBANY DAYTON"},
        {"VE", 20, "23", "TORONTO OTTAWA QUEBEC CALGARY"},
        {"DL", 60, "23", "BERLIN HAMBURG MUNICH BONN KIEL"},
        {"DK", 20, "23", "DRESDEN ESSEN ULM"},
        {"G",  40, "3",  "LONDON LEEDS YORK BRISTOL"},
        {"M",  20, "3",  "DERBY BATH OXFORD"},
        {"GM", 10, "3",  "EDINBURGH GLASGOW"},
        {"EI", 10, "23", "DUBLIN CORK"},
        {"F",  30, "23", "PARIS LYON NANTES LILLE"},
        {"ON", 15, "23", "BRUSSELS GENT"},
        {"PA", 20, "23", "AMSTERDAM UTRECHT DELFT"},
        {"I",  40, "23", "ROMA MILANO TORINO NAPOLI"},
        {"IK", 15, "3",  "BOLOGNA GENOVA"},
        {"EA", 40, "23", "MADRID SEVILLA VALENCIA BILBAO"},
        {"CT", 10, "23", "LISBOA PORTO"},
        {"HB", 10, "23", "BERN ZURICH"},
        {"OE", 10, "23", "WIEN GRAZ"},
        {"OK", 15, "23", "PRAHA BRNO"},
        {"SP", 30, "23", "WARSZAWA KRAKOW GDANSK"},
        {"HA", 10, "23", "BUDAPEST"},
        {"YO", 10, "23", "BUCURESTI"},
        {"LZ", 10, "12", "SOFIA VARNA"},
        {"S5", 10, "23", "LJUBLJANA"},
        {"9A", 10, "23", "ZAGREB SPLIT"},
        {"UA", 50, "23", "MOSCOW OMSK KAZAN PERM"},
        {"R",  20, "23", "SAMARA TULA"},
        {"UR", 20, "23", "KYIV LVIV ODESA"},
        {"EW", 10, "2",  "MINSK GOMEL"},
        {"LY", 10, "23", "VILNIUS"},
        {"OH", 20, "23", "HELSINKI TURKU"},
        {"SM", 20, "23", "STOCKHOLM MALMO"},
        {"LA", 10, "23", "OSLO BERGEN"},
        {"OZ", 10, "23", "AARHUS ODENSE"},
        {"JA", 50, "23", "TOKYO OSAKA KYOTO NAGOYA"},
        {"JH", 20, "3",  "SENDAI KOBE"},
        {"HL", 10, "23", "SEOUL BUSAN"},
        {"BY", 10, "23", "BEIJING"},
        {"VK", 20, "23", "SYDNEY PERTH"},
        {"ZL", 10, "23", "AUCKLAND"},
        {"PY", 20, "23", "RIO SANTOS"},
        {"LU", 10, "23", "CORDOBA"},
        {"ZS", 10, "23", "DURBAN"},
        {"4X", 10, "23", "HAIFA"},
        {"VU", 10, "23", "DELHI"},
    };
    // clang-format on
    return table;
}

}  // namespace quorix::practice
