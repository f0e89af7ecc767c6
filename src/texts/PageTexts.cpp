// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's own texts by text set.
#include "texts/PageTexts.h"

namespace quorix {

const TextTable<PageTexts::Id>& PageTexts::table() {
    static const TextTable<Id> texts{
        {PageTexts::OtherTab, {
            .ru = "Quorix открыт в другой вкладке.",
            .uk = "Quorix відкрито в іншій вкладці.",
            .de = "Quorix ist in einem anderen Tab geöffnet.",
            .it = "Quorix è aperto in un'altra scheda.",
            .es = "Quorix está abierto en otra pestaña.",
            .fr = "Quorix est ouvert dans un autre onglet.",
            .zh = "Quorix 已在另一个标签页中打开。",
            .ja = "Quorix は別のタブで開いています。",
            .pl = "Quorix jest otwarty w innej karcie.",
            .be = "Quorix адкрыты ў іншай укладцы.",
            .bg = "Quorix е отворен в друг раздел.",
            .en = "Quorix is open in another tab.",
        }},
        {PageTexts::UseHere, {
            .ru = "Открыть здесь",
            .uk = "Відкрити тут",
            .de = "Hier verwenden",
            .it = "Usa qui",
            .es = "Usar aquí",
            .fr = "L'utiliser ici",
            .zh = "在此使用",
            .ja = "ここで使う",
            .pl = "Użyj tutaj",
            .be = "Адкрыць тут",
            .bg = "Използвай тук",
            .en = "Use it here",
        }},
        {PageTexts::MovedAway, {
            .ru = "Quorix открыли в другой вкладке, здесь он остановлен.",
            .uk = "Quorix відкрили в іншій вкладці, тут його зупинено.",
            .de = "Quorix wurde in einem anderen Tab geöffnet und ist hier angehalten.",
            .it = "Quorix è stato aperto in un'altra scheda e qui si è fermato.",
            .es = "Quorix se abrió en otra pestaña y aquí se ha detenido.",
            .fr = "Quorix a été ouvert dans un autre onglet et s'est arrêté ici.",
            .zh = "Quorix 已在另一个标签页中打开，此处已停止。",
            .ja = "Quorix が別のタブで開かれたため、ここでは停止しました。",
            .pl = "Quorix otwarto w innej karcie, więc tutaj został zatrzymany.",
            .be = "Quorix адкрылі ў іншай укладцы, тут ён спынены.",
            .bg = "Quorix е отворен в друг раздел, затова тук е спрян.",
            .en = "Quorix was opened in another tab, so it has stopped here.",
        }},
        {PageTexts::UpdateReady, {
            .ru = "Готова новая версия.",
            .uk = "Нова версія готова.",
            .de = "Eine neue Version ist bereit.",
            .it = "È pronta una nuova versione.",
            .es = "Hay una versión nueva lista.",
            .fr = "Une nouvelle version est prête.",
            .zh = "新版本已就绪。",
            .ja = "新しいバージョンの準備ができました。",
            .pl = "Nowa wersja jest gotowa.",
            .be = "Новая версія гатовая.",
            .bg = "Нова версия е готова.",
            .en = "A new version is ready.",
        }},
        {PageTexts::RestartToUpdate, {
            .ru = "Перезапустить и обновить",
            .uk = "Перезапустити й оновити",
            .de = "Neu starten und aktualisieren",
            .it = "Riavvia per aggiornare",
            .es = "Reiniciar para actualizar",
            .fr = "Redémarrer pour mettre à jour",
            .zh = "重新启动以更新",
            .ja = "再起動して更新",
            .pl = "Uruchom ponownie, aby zaktualizować",
            .be = "Перазапусціць і абнавіць",
            .bg = "Рестартирай за обновяване",
            .en = "Restart to update",
        }},
        {PageTexts::StorageKept, {
            .ru = "Данные сохраняются: браузер их не удалит",
            .uk = "Дані зберігаються: браузер їх не видалить",
            .de = "Daten bleiben: der Browser löscht sie nicht",
            .it = "Dati conservati: il browser non li cancella",
            .es = "Datos guardados: el navegador no los borrará",
            .fr = "Données conservées : le navigateur ne les effacera pas",
            .zh = "数据已保留：浏览器不会清除",
            .ja = "データは保持されます: ブラウザーは消去しません",
            .pl = "Dane zachowane: przeglądarka ich nie usunie",
            .be = "Даныя захоўваюцца: браўзер іх не выдаліць",
            .bg = "Данните се пазят: браузърът няма да ги изтрие",
            .en = "Data kept: the browser will not clear it",
        }},
        {PageTexts::StorageMayBeCleared, {
            .ru = "Браузер может удалить данные, если мало места",
            .uk = "Браузер може видалити дані, якщо бракує місця",
            .de = "Der Browser darf die Daten bei Platzmangel löschen",
            .it = "Il browser può cancellare i dati se manca spazio",
            .es = "El navegador puede borrar los datos si falta espacio",
            .fr = "Le navigateur peut effacer les données s'il manque de place",
            .zh = "空间不足时浏览器可能清除数据",
            .ja = "容量が足りないとブラウザーがデータを消去する場合があります",
            .pl = "Przeglądarka może usunąć dane, gdy zabraknie miejsca",
            .be = "Браўзер можа выдаліць даныя, калі мала месца",
            .bg = "Браузърът може да изтрие данните при липса на място",
            .en = "The browser may clear the data when space runs short",
        }},
    };
    return texts;
}

std::string pageText(PageTexts::Id id, TextSet set) { return PageTexts::table()(id, set); }

}  // namespace quorix
