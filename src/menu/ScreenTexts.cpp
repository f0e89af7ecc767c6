// The scenes' own texts by text set.
#include "menu/ScreenTexts.h"

namespace quorix {

// Cells in TextSet order: ru, uk, de, it, es, fr, zh-Hans, ja, pl, be, bg, en.
const TextTable& screenTexts() {
    static const TextTable table{
        {"subtitle",
         {"Тренажёр азбуки Морзе", "Тренажер абетки Морзе", "Morsecode-Trainer", "Allenamento al codice Morse",
          "Entrenador de código Morse", "Entraînement au code Morse", "摩尔斯电码训练器", "モールス符号トレーナー",
          "Trener alfabetu Morse'a", "Трэнажор азбукі Морзэ", "Тренажор за морзова азбука", "Morse-code trainer"}},
        {"options_title",
         {"Настройки", "Налаштування", "Optionen", "Opzioni", "Opciones", "Options", "选项", "オプション", "Opcje",
          "Налады", "Настройки", "Options"}},
        {"about_button",
         {"О программе и проверка звука", "Про програму й перевірка звуку", "Über die App und Tontest",
          "Informazioni e prova audio", "Acerca de y prueba de sonido", "À propos et test du son",
          "关于与声音检查", "アプリ情報とサウンドチェック", "O programie i test dźwięku",
          "Пра праграму і праверка гуку", "За програмата и проверка на звука", "About and sound check"}},
        {"about_title",
         {"О программе", "Про програму", "Über die App", "Informazioni", "Acerca de", "À propos", "关于",
          "このアプリについて", "O programie", "Пра праграму", "За програмата", "About"}},
        {"about_text",
         {"Передавайте на экранном ключе, учитесь принимать на слух в 55 уроках по методу Коха и "
          "тренируйтесь на своих текстах.",
          "Передавайте на екранному ключі, вчіться приймати на слух у 55 уроках за методом Коха й "
          "тренуйтеся на власних текстах.",
          "Senden Sie mit der Taste auf dem Bildschirm, lernen Sie in 55 Lektionen nach der Koch-Methode "
          "das Hören und üben Sie mit eigenen Texten.",
          "Trasmetti con il tasto sullo schermo, impara a ricevere a orecchio in 55 lezioni con il metodo "
          "Koch ed esercitati con i tuoi testi.",
          "Transmite con el manipulador de la pantalla, aprende a recibir de oído en 55 lecciones con el "
          "método Koch y practica con tus propios textos.",
          "Transmettez avec le manipulateur à l'écran, apprenez à recevoir à l'oreille en 55 leçons selon "
          "la méthode Koch et entraînez-vous sur vos propres textes.",
          "用屏幕上的电键发报，按科赫法分55课学习听抄，还可以用自己的文本练习。",
          "画面上の電鍵で送信し、コッホ法の55レッスンで耳による受信を覚え、自分のテキストでも練習できます。",
          "Nadawaj na kluczu na ekranie, ucz się odbioru ze słuchu w 55 lekcjach metodą Kocha i ćwicz na "
          "własnych tekstach.",
          "Перадавайце на экранным ключы, вучыцеся прымаць на слых у 55 уроках па метадзе Коха і "
          "трэніруйцеся на сваіх тэкстах.",
          "Предавайте с ключа на екрана, учете се да приемате на слух в 55 урока по метода на Кох и се "
          "упражнявайте със свои текстове.",
          "Send on the on-screen paddle, learn to copy by ear in 55 lessons in Koch order, and practise "
          "with your own texts."}},
        {"check_title",
         {"Проверка звука", "Перевірка звуку", "Tontest", "Prova audio", "Prueba de sonido", "Test du son",
          "声音检查", "サウンドチェック", "Test dźwięku", "Праверка гуку", "Проверка на звука", "Sound check"}},
        {"check_text",
         {"Ровный тон включается и выключается всё быстрее. Каждый сигнал должен звучать чисто и длиться "
          "столько же, сколько пауза после него. При каждом переключении экран замирает; «Стоп» или "
          "«Назад» завершает проверку.",
          "Рівний тон вмикається й вимикається дедалі швидше. Кожен сигнал має звучати чисто й тривати "
          "стільки ж, скільки пауза після нього. Під час кожного перемикання екран завмирає; «Стоп» або "
          "«Назад» завершує перевірку.",
          "Ein gleichmäßiger Ton wird immer schneller ein- und ausgeschaltet. Jeder Piepton sollte sauber "
          "klingen und so lange dauern wie die Pause danach. Bei jedem Umschalten hält der Bildschirm kurz "
          "an; „Stopp“ oder „Zurück“ beendet den Test.",
          "Un tono costante viene acceso e spento sempre più in fretta. Ogni bip deve suonare pulito e "
          "durare quanto la pausa che lo segue. A ogni commutazione lo schermo si ferma; «Stop» o "
          "«Indietro» termina la prova.",
          "Un tono constante se enciende y se apaga cada vez más rápido. Cada pitido debe sonar limpio y "
          "durar lo mismo que el silencio que le sigue. La pantalla se detiene en cada cambio; «Detener» o "
          "«Atrás» termina la prueba.",
          "Une tonalité continue est coupée et rétablie de plus en plus vite. Chaque bip doit être net et "
          "durer autant que le silence qui le suit. L'écran se fige à chaque bascule\u00a0; «\u00a0Arrêter\u00a0» "
          "ou «\u00a0Retour\u00a0» termine le test.",
          "一个稳定的音调会越来越快地开关。每一声都应清晰，且与其后的静音等长。每次切换时屏幕会停顿；"
          "按“停止”或“返回”结束检查。",
          "一定の音が、だんだん速くオン・オフされます。どの音もきれいに鳴り、その後の無音と同じ長さなら正常です。"
          "切り替えのたびに画面が止まります。「停止」または「戻る」で終了します。",
          "Stały ton jest włączany i wyłączany coraz szybciej. Każdy sygnał powinien brzmieć czysto i trwać "
          "tyle, ile cisza po nim. Przy każdym przełączeniu ekran się zatrzymuje; „Stop” lub „Wstecz” "
          "kończy test.",
          "Роўны тон уключаецца і выключаецца ўсё хутчэй. Кожны сігнал павінен гучаць чыста і доўжыцца "
          "столькі ж, колькі паўза пасля яго. Пры кожным пераключэнні экран замірае; «Стоп» або «Назад» "
          "завяршае праверку.",
          "Равномерен тон се включва и изключва все по-бързо. Всеки сигнал трябва да звучи чисто и да трае "
          "колкото паузата след него. При всяко превключване екранът спира; „Стоп“ или „Назад“ прекратява "
          "проверката.",
          "A steady tone is switched on and off, faster and faster. Each beep should sound clean and last "
          "as long as the silence after it. The screen pauses at every switch; Stop or Back ends the check."}},
        {"check_start",
         {"Начать проверку", "Почати перевірку", "Tontest starten", "Avvia la prova", "Iniciar la prueba",
          "Lancer le test", "开始检查", "チェック開始", "Rozpocznij test", "Пачаць праверку", "Започни проверката",
          "Start sound check"}},
        {"check_running",
         {"Идёт проверка звука…", "Триває перевірка звуку…", "Tontest läuft …", "Prova audio in corso…",
          "Prueba de sonido en curso…", "Test du son en cours…", "正在检查声音……", "サウンドチェック中…",
          "Trwa test dźwięku…", "Ідзе праверка гуку…", "Проверката на звука тече…", "Sound check running…"}},
        {"check_stop",
         {"Стоп", "Стоп", "Stopp", "Stop", "Detener", "Arrêter", "停止", "停止", "Stop", "Стоп", "Стоп", "Stop"}},
        {"back_menu",
         {"Вернуться в меню", "Повернутися до меню", "Zurück zum Menü", "Torna al menu", "Volver al menú",
          "Retour au menu", "返回菜单", "メニューに戻る", "Powrót do menu", "Вярнуцца ў меню", "Към менюто",
          "Back to the menu"}},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return table;
}

// Returns a string of its own for the device's current set, looked up anew on each call:
// "check_stop" gives "Arrêter" in French, the sixth cell of its row. Text already placed on a
// label does not follow a later change of language; the caller has to ask again and set it.
std::string screenText(const char* id, const engine::Platform& platform) {
    // Where the table yields nothing, the result is an empty string and no error is raised, so a
    // mistyped id shows up as a blank label. setOptionText() differs here: it leaves the label's
    // old words in place.
    return std::string(screenTexts().text(id, currentTextSet(platform)).value_or(""));
}

}  // namespace quorix
