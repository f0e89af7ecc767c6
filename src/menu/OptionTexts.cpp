// Option titles by text set. Every animation label reads as the switch's on state: the
// demonstration and the tour run.
#include "menu/OptionTexts.h"

#include <cstdio>

#include "engine/ui/Text.h"

namespace quorix {

// Cells in TextSet order: ru, uk, de, it, es, fr, zh-Hans, ja, pl, be, bg, en.
const TextTable& optionTexts() {
    // Cells are found by position, so each row needs all twelve in the same order; one left out
    // would shift every later language. The row names are the ids that callers pass to
    // setOptionText().
    static const TextTable table{
        {"anim",
         {"Показывать демонстрацию программы.", "Показувати демонстрацію программи.", "Programmdemo anzeigen.",
          "Mostra la demo del programma.", "Mostrar la demostración del programa.",
          "Afficher la démonstration du programme.", "显示程序演示。", "プログラムのデモを表示します。",
          "Pokazuj demonstrację programu.", "Паказваць дэманстрацыю праграмы.",
          "Показване на демонстрация на програмата.", "Show the app demo."}},
        {"koch",
         {"Метод Коха", "Метод Коха", "Die Koch-Methode", "Il metodo Koch", "El método Koch", "La méthode Koch",
          "科赫法", "コッホ法", "Metoda Kocha", "Метад Коха", "Методът на Кох", "The Koch Method"}},
        {"volume",
         {"Громкость", "Гучність", "Lautstärke", "Volume", "Volumen", "Volume", "音量", "音量", "Głośność",
          "Гучнасць", "Сила на звука", "Volume"}},
        {"word",
         {"Межсимвольный интервал", "Мiжсимвольний iнтервал", "Zeichenabstand", "Spaziatura tra i caratteri",
          "Espacio entre caracteres", "Espacement des caractères", "字符间距", "文字間隔", "Odstęp między znakami",
          "Міжсімвальны інтэрвал", "Интервал между знаците", "Character spacing"}},
        {"group",
         {"Межгрупповой интервал", "Мiжгруповий iнтервал", "Gruppenabstand", "Intervallo tra i gruppi",
          "Intervalo entre grupos", "Intervalle entre les groupes", "组间间隔", "グループ間の間隔",
          "Odstęp między grupami", "Міжгрупавы інтэрвал", "Интервал между групите", "Intergroup interval"}},
    };
    return table;
}

// Seven significant digits hide the rounding of a 32-bit float: 0.7f widens to about 0.69999999 as
// a double and still prints as 0.7. The g form drops trailing zeros, so 1.0 prints as 1.
std::string optionNumber(float value) {
    // Ample: the longest finite results, such as -1.234567e-38, take 13 characters plus the
    // terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

// Looks the set up on each call and keeps nothing. When the table has no text for the id, the
// label keeps what it showed.
void setOptionText(engine::Text* label, const char* id, const engine::Platform& platform) {
    if (!label) return;
    if (auto t = optionTexts().text(id, currentTextSet(platform))) label->setText(std::string(*t));
}

}  // namespace quorix
