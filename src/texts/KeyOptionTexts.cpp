// Own-key option texts by text set.
#include "texts/KeyOptionTexts.h"

const TextTable<KeyOptionTexts::Id>& KeyOptionTexts::table() {
    static const TextTable<Id> texts{
        {KeyOptionTexts::Title, {
            .ru = "Свой ключ", .uk = "Власний ключ", .de = "Eigene Taste", .it = "Il tuo tasto",
            .es = "Tu manipulador", .fr = "Votre manipulateur", .zh = "自己的电键", .ja = "自分のキー",
            .pl = "Własny klucz", .be = "Свой ключ", .bg = "Собствен ключ", .en = "Your own key",
        }},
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
            .es = "Manipulador vertical", .fr = "Manipulateur droit", .zh = "手键", .ja = "縦振り電鍵",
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
    };
    return texts;
}

std::string KeyOptionTexts::text(Id id, const engine::Platform& platform) {
    return table()(id, currentTextSet(platform));
}
