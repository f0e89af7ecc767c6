// The key screen's captions by text set. GEN ON is not among them: the tips and the placeholder
// tell the user to press GEN ON in every language, so the switch keeps that name everywhere.
#include "scenes/KeySceneTexts.h"

namespace quorix {

// Cells in TextSet order: ru, uk, de, it, es, fr, zh-Hans, ja, pl, be, bg, en.
const TextTable& keySceneTexts() {
    static const TextTable table{
        {"received",
         {"ПРИНЯТО", "ПРИЙНЯТО", "EMPFANGEN", "RICEVUTO", "RECIBIDO", "REÇU", "已接收", "受信", "ODEBRANE",
          "ПРЫНЯТА", "ПРИЕТО", "RECEIVED"}},
        {"your_text",
         {"ВАШ ТЕКСТ", "ВАШ ТЕКСТ", "IHR TEXT", "IL TUO TESTO", "TU TEXTO", "VOTRE TEXTE", "你的文本",
          "あなたのテキスト", "TWÓJ TEKST", "ВАШ ТЭКСТ", "ВАШИЯТ ТЕКСТ", "YOUR TEXT"}},
        {"load",
         {"ОТКРЫТЬ", "ВІДКРИТИ", "LADEN", "APRI", "ABRIR", "OUVRIR", "打开", "開く", "OTWÓRZ", "АДКРЫЦЬ",
          "ОТВОРИ", "LOAD"}},
        {"save",
         {"СОХРАНИТЬ", "ЗБЕРЕГТИ", "SPEICHERN", "SALVA", "GUARDAR", "ENREGISTRER", "保存", "保存", "ZAPISZ",
          "ЗАХАВАЦЬ", "ЗАПАЗИ", "SAVE"}},
        {"speed",
         {"СКОРОСТЬ", "ШВИДКІСТЬ", "TEMPO", "VELOCITÀ", "VELOCIDAD", "VITESSE", "速度", "速度", "TEMPO",
          "ХУТКАСЦЬ", "СКОРОСТ", "SPEED"}},
        {"tone",
         {"ТОН", "ТОН", "TON", "TONO", "TONO", "TON", "音调", "音程", "TON", "ТОН", "ТОН", "TONE"}},
        {"range",
         {"ДИАПАЗОН", "ДІАПАЗОН", "BEREICH", "INTERVALLO", "RANGO", "PLAGE", "范围", "範囲", "ZAKRES",
          "ДЫЯПАЗОН", "ДИАПАЗОН", "RANGE"}},
        {"from", {"ОТ", "ВІД", "VON", "DA", "DE", "DE", "从", "から", "OD", "АД", "ОТ", "FROM"}},
        {"to", {"ДО", "ДО", "BIS", "A", "A", "À", "到", "まで", "DO", "ДА", "ДО", "TO"}},
        {"auto",
         {"АВТО", "АВТО", "AUTO", "AUTO", "AUTO", "AUTO", "自动", "自動", "AUTO", "АЎТА", "АВТО", "AUTO"}},
        {"swap",
         {"ОБМЕН", "ОБМІН", "TAUSCH", "SCAMBIA", "CAMBIO", "INVERSER", "交换", "反転", "ZAMIEŃ", "АБМЕН",
          "РАЗМЯНА", "SWAP"}},
        {"light",
         {"СВЕТ", "СВІТЛО", "LICHT", "LUCE", "LUZ", "LUMIÈRE", "灯光", "ライト", "ŚWIATŁO", "СВЯТЛО",
          "СВЕТЛИНА", "LIGHT"}},
        {"text",
         {"ТЕКСТ", "ТЕКСТ", "TEXT", "TESTO", "TEXTO", "TEXTE", "文本", "テキスト", "TEKST", "ТЭКСТ", "ТЕКСТ",
          "TEXT"}},
        {"decoded",
         {"РАСПОЗНАНО", "РОЗПІЗНАНО", "DEKODIERT", "DECODIFICATO", "DECODIFICADO", "DÉCODÉ", "已解码", "解読",
          "ODKODOWANE", "РАСПАЗНАНА", "ДЕКОДИРАНО", "DECODED"}},
        {"to_send",
         {"К ПЕРЕДАЧЕ", "ДО ПЕРЕДАВАННЯ", "ZU SENDEN", "DA TRASMETTERE", "POR TRANSMITIR", "À TRANSMETTRE",
          "待发送", "送信待ち", "DO NADANIA", "ДА ПЕРАДАЧЫ", "ЗА ПРЕДАВАНЕ", "TO SEND"}},
        // The paddle's halves. Chinese and Japanese name the elements as their operators do.
        {"dash",
         {"ТИРЕ", "ТИРЕ", "STRICH", "LINEA", "RAYA", "TRAIT", "划", "長点", "KRESKA", "ПРАЦЯЖНІК", "ТИРЕ",
          "DASH"}},
        {"dot",
         {"ТОЧКА", "КРАПКА", "PUNKT", "PUNTO", "PUNTO", "POINT", "点", "短点", "KROPKA", "КРОПКА", "ТОЧКА",
          "DOT"}},
        {"free_practice",
         {"СВОБОДНАЯ ПРАКТИКА", "ВІЛЬНА ПРАКТИКА", "FREIES ÜBEN", "PRATICA LIBERA", "PRÁCTICA LIBRE",
          "PRATIQUE LIBRE", "自由练习", "自由練習", "WOLNY TRENING", "ВОЛЬНАЯ ПРАКТЫКА", "СВОБОДНА ПРАКТИКА",
          "FREE PRACTICE"}},
        {"lesson",
         {"УРОК", "УРОК", "LEKTION", "LEZIONE", "LECCIÓN", "LEÇON", "课程", "レッスン", "LEKCJA", "УРОК", "УРОК",
          "LESSON"}},
        {"break_notice",
         {"Пора отдохнуть!\nУдерживайте ключ, чтобы продолжить.",
          "Час перепочити!\nУтримуйте ключ, щоб продовжити.",
          "Zeit für eine Pause!\nHalten Sie die Taste, um weiterzumachen.",
          "È ora di una pausa!\nTieni premuto il tasto per continuare.",
          "¡Hora de un descanso!\nMantén pulsado el manipulador para seguir.",
          "C'est l'heure de la pause\u00a0!\nMaintenez le manipulateur pour continuer.",
          "该休息一下了！\n按住电键即可继续。",
          "ひと休みしましょう！\n電鍵を押し続けると再開します。",
          "Czas na przerwę!\nPrzytrzymaj klucz, aby kontynuować.",
          "Час адпачыць!\nУтрымлівайце ключ, каб працягнуць.",
          "Време е за почивка!\nЗадръжте ключа, за да продължите.",
          "Time for a break!\nHold the key to go on."}},
        {"how_it_works",
         {"КАК ЭТО РАБОТАЕТ", "ЯК ЦЕ ПРАЦЮЄ", "SO FUNKTIONIERT ES", "COME FUNZIONA", "CÓMO FUNCIONA",
          "COMMENT ÇA MARCHE", "使用说明", "使い方", "JAK TO DZIAŁA", "ЯК ГЭТА ПРАЦУЕ", "КАК РАБОТИ",
          "HOW IT WORKS"}},
        {"options_title",
         {"Настройки", "Налаштування", "Optionen", "Opzioni", "Opciones", "Options", "选项", "オプション", "Opcje",
          "Налады", "Настройки", "Options"}},
        {"close",
         {"Закрыть", "Закрити", "Schließen", "Chiudi", "Cerrar", "Fermer", "关闭", "閉じる", "Zamknij", "Закрыць",
          "Затвори", "Close"}},
    };
    return table;
}

std::string keySceneText(const char* id, const engine::Platform& platform) {
    return std::string(keySceneTexts().text(id, currentTextSet(platform)).value_or(""));
}

}  // namespace quorix
