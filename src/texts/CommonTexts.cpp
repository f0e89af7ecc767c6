// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' common words by text set.
#include "texts/CommonTexts.h"

namespace quorix {

const TextTable<CommonTexts::Id>& CommonTexts::table() {
    static const TextTable<Id> texts{
        {CommonTexts::Options, {
            .ru = "Настройки",
            .uk = "Налаштування",
            .de = "Optionen",
            .it = "Opzioni",
            .es = "Opciones",
            .fr = "Options",
            .zh = "选项",
            .ja = "オプション",
            .pl = "Opcje",
            .be = "Налады",
            .bg = "Настройки",
            .en = "Options",
        }},
        {CommonTexts::PreviousLesson, {
            .ru = "Предыдущий урок",
            .uk = "Попередній урок",
            .de = "Vorherige Lektion",
            .it = "Lezione precedente",
            .es = "Lección anterior",
            .fr = "Leçon précédente",
            .zh = "上一课",
            .ja = "前のレッスン",
            .pl = "Poprzednia lekcja",
            .be = "Папярэдні ўрок",
            .bg = "Предишен урок",
            .en = "Previous lesson",
        }},
    };
    return texts;
}

std::string CommonTexts::text(Id id, const engine::Platform& platform) {
    return table()(id, currentTextSet(platform));
}

}  // namespace quorix
