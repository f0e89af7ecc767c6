// SPDX-License-Identifier: GPL-3.0-or-later
// The practice-audio texts in the twelve sets, one member per language.
#include "texts/AudioTexts.h"

namespace quorix {

const TextTable<AudioTexts::Id>& AudioTexts::table() {
    static const TextTable<Id> texts{
        {SaveAudio,
         {.ru = "Сохранить аудио для практики",
          .uk = "Зберегти аудіо для практики",
          .de = "Übungsaudio speichern",
          .it = "Salva l’audio di esercizio",
          .es = "Guardar audio de práctica",
          .fr = "Enregistrer l’audio d’exercice",
          .zh = "保存练习音频",
          .ja = "練習音声を保存",
          .pl = "Zapisz nagranie do ćwiczeń",
          .be = "Захаваць аўдыя для практыкі",
          .bg = "Запази аудио за упражнение",
          .en = "Save practice audio"}},
        {Preparing,
         {.ru = "Готовлю аудио…",
          .uk = "Готую аудіо…",
          .de = "Audio wird erstellt…",
          .it = "Preparo l’audio…",
          .es = "Preparando el audio…",
          .fr = "Préparation de l’audio…",
          .zh = "正在生成音频…",
          .ja = "音声を作成中…",
          .pl = "Przygotowuję nagranie…",
          .be = "Рыхтую аўдыя…",
          .bg = "Подготвям аудиото…",
          .en = "Preparing the audio…"}},
        {Offered,
         {.ru = "Аудио готово",
          .uk = "Аудіо готове",
          .de = "Audio ist fertig",
          .it = "Audio pronto",
          .es = "Audio listo",
          .fr = "Audio prêt",
          .zh = "音频已就绪",
          .ja = "音声を保存しました",
          .pl = "Nagranie gotowe",
          .be = "Аўдыя гатова",
          .bg = "Аудиото е готово",
          .en = "Audio ready"}},
        {Failed,
         {.ru = "Не удалось сохранить аудио",
          .uk = "Не вдалося зберегти аудіо",
          .de = "Audio konnte nicht gespeichert werden",
          .it = "Impossibile salvare l’audio",
          .es = "No se pudo guardar el audio",
          .fr = "Impossible d’enregistrer l’audio",
          .zh = "无法保存音频",
          .ja = "音声を保存できませんでした",
          .pl = "Nie udało się zapisać nagrania",
          .be = "Не ўдалося захаваць аўдыя",
          .bg = "Аудиото не можа да се запази",
          .en = "Could not save the audio"}},
    };
    return texts;
}

std::string audioText(AudioTexts::Id id, TextSet set) { return AudioTexts::table()(id, set); }

}  // namespace quorix
