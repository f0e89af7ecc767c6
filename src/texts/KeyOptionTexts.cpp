// SPDX-License-Identifier: GPL-3.0-or-later
// Own-key option texts by text set.
#include "texts/KeyOptionTexts.h"

namespace quorix {

const TextTable<KeyOptionTexts::Id>& KeyOptionTexts::table() {
    static const TextTable<Id> texts{
        {KeyOptionTexts::Keyer, {
            .ru = "Ямбический манипулятор", .uk = "Ямбічний маніпулятор", .de = "Iambic-Keyer",
            .it = "Keyer iambico", .es = "Manipulador yámbico", .fr = "Manipulateur iambique",
            .zh = "自动电键（Iambic）", .ja = "エレキー（イアンビック）", .pl = "Klucz jambiczny",
            .be = "Ямбічны маніпулятар", .bg = "Ямбичен манипулатор", .en = "Iambic keyer",
        }},
        {KeyOptionTexts::ModeB, {
            .ru = "Режим B (иначе A)", .uk = "Режим B (інакше A)", .de = "Modus B (sonst A)",
            .it = "Modo B (altrimenti A)", .es = "Modo B (si no, A)", .fr = "Mode B (sinon A)",
            .zh = "B 模式（否则 A）", .ja = "モード B（オフで A）", .pl = "Tryb B (inaczej A)",
            .be = "Рэжым B (інакш A)", .bg = "Режим B (иначе A)", .en = "Mode B (else A)",
        }},
        {KeyOptionTexts::Straight, {
            .ru = "Простой ключ", .uk = "Простий ключ", .de = "Handtaste", .it = "Tasto verticale",
            .es = "Llave vertical", .fr = "Manip droit", .zh = "手键", .ja = "縦振り電鍵",
            .pl = "Klucz prosty", .be = "Просты ключ", .bg = "Прост ключ", .en = "Straight key",
        }},
        {KeyOptionTexts::DitKey, {
            .ru = "Точка", .uk = "Крапка", .de = "Punkt", .it = "Punto", .es = "Punto", .fr = "Point",
            .zh = "点", .ja = "短点", .pl = "Kropka", .be = "Кропка", .bg = "Точка", .en = "Dit",
        }},
        {KeyOptionTexts::DahKey, {
            .ru = "Тире", .uk = "Тире", .de = "Strich", .it = "Linea", .es = "Raya", .fr = "Trait",
            .zh = "划", .ja = "長点", .pl = "Kreska", .be = "Працяжнік", .bg = "Тире", .en = "Dah",
        }},
        {KeyOptionTexts::PressKey, {
            .ru = "Нажмите клавишу…", .uk = "Натисніть клавішу…", .de = "Taste drücken…",
            .it = "Premi un tasto…", .es = "Pulsa una tecla…", .fr = "Appuyez sur une touche…",
            .zh = "请按一个键…", .ja = "キーを押してください…", .pl = "Naciśnij klawisz…",
            .be = "Націсніце клавішу…", .bg = "Натиснете клавиш…", .en = "Press a key…",
        }},
        {KeyOptionTexts::Latency, {
            .ru = "От клавиши до звука: {ms} мс + {device} мс в устройстве (время клавиш в целых мс)",
            .uk = "Від клавіші до звуку: {ms} мс + {device} мс у пристрої (час клавіш у цілих мс)",
            .de = "Taste bis Ton: {ms} ms + {device} ms im Gerät (Tastenzeiten in ganzen ms)",
            .it = "Dal tasto al suono: {ms} ms + {device} ms nel dispositivo (tempi dei tasti in ms interi)",
            .es = "De la tecla al sonido: {ms} ms + {device} ms en el dispositivo (tiempos de tecla en ms enteros)",
            .fr = "De la touche au son : {ms} ms + {device} ms dans l’appareil (heures des touches en ms entières)",
            .zh = "按键到发声：{ms} 毫秒 + 设备 {device} 毫秒（按键时间以整毫秒计）",
            .ja = "キーから音まで：{ms} ms＋デバイス {device} ms（キーの時刻は整数 ms）",
            .pl = "Od klawisza do dźwięku: {ms} ms + {device} ms w urządzeniu (czasy klawiszy w pełnych ms)",
            .be = "Ад клавішы да гуку: {ms} мс + {device} мс у прыладзе (час клавіш у цэлых мс)",
            .bg = "От клавиша до звук: {ms} ms + {device} ms в устройството (времената на клавишите в цели ms)",
            .en = "Key to sound: {ms} ms + {device} ms in the device (key times in whole ms)",
        }},
        {KeyOptionTexts::NotMeasured, {
            .ru = "Задержка: ещё не измерена — поработайте ключом", .uk = "Затримка: ще не виміряна — попрацюйте ключем",
            .de = "Verzögerung: noch nicht gemessen – erst etwas geben",
            .it = "Ritardo: non ancora misurato: prova prima a manipolare",
            .es = "Retardo: aún sin medir; manipula un poco primero",
            .fr = "Délai : pas encore mesuré ; manipulez d’abord un peu",
            .zh = "延迟：尚未测量，请先发几下报", .ja = "遅延：未測定です。まず少し打鍵してください",
            .pl = "Opóźnienie: jeszcze nie zmierzone — najpierw trochę nadawaj",
            .be = "Затрымка: яшчэ не вымерана — папрацуйце ключом",
            .bg = "Закъснение: още не е измерено — първо предайте малко",
            .en = "Latency: not measured yet — key a little first",
        }},
        {KeyOptionTexts::Midi, {
            .ru = "MIDI-адаптер", .uk = "MIDI-адаптер", .de = "MIDI-Adapter", .it = "Adattatore MIDI",
            .es = "Adaptador MIDI", .fr = "Adaptateur MIDI", .zh = "MIDI 适配器", .ja = "MIDI アダプター",
            .pl = "Adapter MIDI", .be = "MIDI-адаптар", .bg = "MIDI адаптер", .en = "MIDI adapter",
        }},
        {KeyOptionTexts::MidiAsking, {
            .ru = "MIDI: запрос доступа…", .uk = "MIDI: запит доступу…", .de = "MIDI: Zugriff wird erbeten…",
            .it = "MIDI: richiesta di accesso…", .es = "MIDI: pidiendo acceso…", .fr = "MIDI : demande d’accès…",
            .zh = "MIDI：正在请求权限…", .ja = "MIDI：アクセスを要求中…", .pl = "MIDI: prośba o dostęp…",
            .be = "MIDI: запыт доступу…", .bg = "MIDI: искане на достъп…", .en = "MIDI: asking for access…",
        }},
        {KeyOptionTexts::MidiListening, {
            .ru = "MIDI: слушаю адаптеры", .uk = "MIDI: слухаю адаптери", .de = "MIDI: hört auf Adapter",
            .it = "MIDI: in ascolto degli adattatori", .es = "MIDI: escuchando adaptadores",
            .fr = "MIDI : à l’écoute des adaptateurs", .zh = "MIDI：正在监听适配器", .ja = "MIDI：アダプターを待ち受け中",
            .pl = "MIDI: nasłuchuję adapterów", .be = "MIDI: слухаю адаптары", .bg = "MIDI: слуша адаптери",
            .en = "MIDI: listening for adapters",
        }},
        {KeyOptionTexts::MidiRefused, {
            .ru = "MIDI не разрешён; клавиатура и касание работают", .uk = "MIDI не дозволено; клавіатура й дотик працюють",
            .de = "MIDI nicht erlaubt; Tastatur und Berührung gehen weiter",
            .it = "MIDI non consentito; tastiera e tocco funzionano",
            .es = "MIDI no permitido; el teclado y el toque siguen funcionando",
            .fr = "MIDI refusé ; le clavier et le toucher fonctionnent",
            .zh = "MIDI 未获允许；键盘和触摸仍可用", .ja = "MIDI は許可されませんでした。キーボードとタッチは使えます",
            .pl = "MIDI niedozwolone; klawiatura i dotyk działają", .be = "MIDI не дазволены; клавіятура і дотык працуюць",
            .bg = "MIDI не е разрешен; клавиатурата и докосването работят",
            .en = "MIDI not allowed; the keyboard and touch still key",
        }},
        {KeyOptionTexts::MidiMissing, {
            .ru = "MIDI здесь недоступен; клавиатура и касание работают",
            .uk = "MIDI тут недоступний; клавіатура й дотик працюють",
            .de = "MIDI hier nicht verfügbar; Tastatur und Berührung gehen weiter",
            .it = "MIDI non disponibile qui; tastiera e tocco funzionano",
            .es = "MIDI no disponible aquí; el teclado y el toque siguen funcionando",
            .fr = "MIDI indisponible ici ; le clavier et le toucher fonctionnent",
            .zh = "此处没有 MIDI；键盘和触摸仍可用", .ja = "ここでは MIDI を使えません。キーボードとタッチは使えます",
            .pl = "MIDI tu niedostępne; klawiatura i dotyk działają", .be = "MIDI тут недаступны; клавіятура і дотык працуюць",
            .bg = "MIDI не е наличен тук; клавиатурата и докосването работят",
            .en = "MIDI not available here; the keyboard and touch still key",
        }},
        {KeyOptionTexts::Retry, {
            .ru = "Ещё раз", .uk = "Ще раз", .de = "Erneut versuchen", .it = "Riprova", .es = "Reintentar",
            .fr = "Réessayer", .zh = "重试", .ja = "再試行", .pl = "Spróbuj ponownie", .be = "Яшчэ раз",
            .bg = "Опитай пак", .en = "Try again",
        }},
        {KeyOptionTexts::MidiIsStraight, {
            .ru = "MIDI: точка и тире — простой ключ", .uk = "MIDI: крапка й тире — простий ключ",
            .de = "MIDI: Punkt und Strich als Handtaste", .it = "MIDI: punto e linea come tasto verticale",
            .es = "MIDI: punto y raya como llave vertical", .fr = "MIDI : point et trait en manip droit",
            .zh = "MIDI：点和划作为手键", .ja = "MIDI：短点と長点を縦振り電鍵に", .pl = "MIDI: kropka, kreska jako klucz prosty",
            .be = "MIDI: кропка, рыска — просты ключ", .bg = "MIDI: точка и тире като прост ключ",
            .en = "MIDI: dit and dah as a straight key",
        }},
        {KeyOptionTexts::AdapterIsStraight, {
            .ru = "Адаптер: простой ключ", .uk = "Адаптер: простий ключ", .de = "Adapter: Handtaste",
            .it = "Adattatore: tasto verticale", .es = "Adaptador: manipulador vertical",
            .fr = "Adaptateur : manipulateur droit", .zh = "适配器：手键", .ja = "アダプター：縦振り電鍵",
            .pl = "Adapter: klucz prosty", .be = "Адаптар: просты ключ", .bg = "Адаптер: прост ключ",
            .en = "Adapter: straight key",
        }},
        {KeyOptionTexts::ScreenIsStraight, {
            .ru = "Экран и стрелки: простой ключ", .uk = "Екран і стрілки: простий ключ",
            .de = "Bildschirm und Pfeile: Handtaste", .it = "Schermo e frecce: tasto verticale",
            .es = "Pantalla y flechas: manipulador vertical", .fr = "Écran et flèches : manipulateur droit",
            .zh = "屏幕和方向键：手键", .ja = "画面と矢印キー：縦振り電鍵", .pl = "Ekran i strzałki: klucz prosty",
            .be = "Экран і стрэлкі: просты ключ", .bg = "Екран и стрелки: прост ключ",
            .en = "Screen and arrows: straight key",
        }},
    };
    return texts;
}

std::string KeyOptionTexts::text(Id id, const engine::Platform& platform) {
    return table()(id, currentTextSet(platform));
}

}  // namespace quorix
