// SPDX-License-Identifier: GPL-3.0-or-later
// Option titles by text set. Every animation label reads as the switch's on state: the
// demonstration and the tour run.
#include "texts/OptionTexts.h"

namespace quorix {

const TextTable<OptionTexts::Id>& OptionTexts::table() {
    static const TextTable<Id> texts{
        {OptionTexts::Anim, {
            .ru = "Показывать демонстрацию программы.",
            .uk = "Показувати демонстрацію программи.",
            .de = "Programmdemo anzeigen.",
            .it = "Mostra la demo del programma.",
            .es = "Mostrar la demostración del programa.",
            .fr = "Afficher la démonstration du programme.",
            .zh = "显示程序演示。",
            .ja = "プログラムのデモを表示します。",
            .pl = "Pokazuj demonstrację programu.",
            .be = "Паказваць дэманстрацыю праграмы.",
            .bg = "Показване на демонстрация на програмата.",
            .en = "Show the app demo.",
        }},
        {OptionTexts::Koch, {
            .ru = "Метод Коха",
            .uk = "Метод Коха",
            .de = "Die Koch-Methode",
            .it = "Il metodo Koch",
            .es = "El método Koch",
            .fr = "La méthode Koch",
            .zh = "科赫法",
            .ja = "コッホ法",
            .pl = "Metoda Kocha",
            .be = "Метад Коха",
            .bg = "Методът на Кох",
            .en = "The Koch Method",
        }},
        {OptionTexts::Volume, {
            .ru = "Громкость",
            .uk = "Гучність",
            .de = "Lautstärke",
            .it = "Volume",
            .es = "Volumen",
            .fr = "Volume",
            .zh = "音量",
            .ja = "音量",
            .pl = "Głośność",
            .be = "Гучнасць",
            .bg = "Сила на звука",
            .en = "Volume",
        }},
        {OptionTexts::Word, {
            .ru = "Межсимвольный интервал",
            .uk = "Мiжсимвольний iнтервал",
            .de = "Zeichenabstand",
            .it = "Spaziatura tra i caratteri",
            .es = "Espacio entre caracteres",
            .fr = "Espacement des caractères",
            .zh = "字符间距",
            .ja = "文字間隔",
            .pl = "Odstęp między znakami",
            .be = "Міжсімвальны інтэрвал",
            .bg = "Интервал между знаците",
            .en = "Character spacing",
        }},
        {OptionTexts::Group, {
            .ru = "Межгрупповой интервал",
            .uk = "Мiжгруповий iнтервал",
            .de = "Gruppenabstand",
            .it = "Intervallo tra i gruppi",
            .es = "Intervalo entre grupos",
            .fr = "Intervalle entre les groupes",
            .zh = "组间间隔",
            .ja = "グループ間の間隔",
            .pl = "Odstęp między grupami",
            .be = "Міжгрупавы інтэрвал",
            .bg = "Интервал между групите",
            .en = "Intergroup interval",
        }},
        {OptionTexts::Vibrate, {
            .ru = "Вибрация с каждым элементом в режиме лампы",
            .uk = "Вібрація з кожним елементом у режимі лампи",
            .de = "Im Lampenmodus bei jedem Element vibrieren",
            .it = "Vibra a ogni elemento in modalità lampada",
            .es = "Vibrar con cada elemento en modo lámpara",
            .fr = "Vibrer à chaque élément en mode lampe",
            .zh = "灯光模式下每个码元振动",
            .ja = "ランプモードで符号ごとに振動",
            .pl = "Wibracja przy każdym elemencie w trybie lampy",
            .be = "Вібрацыя з кожным элементам у рэжыме лямпы",
            .bg = "Вибрация с всеки елемент в режим лампа",
            .en = "Vibrate with each element in lamp mode",
        }},
    };
    return texts;
}

}  // namespace quorix
