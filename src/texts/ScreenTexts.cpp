// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes' own texts by text set.
#include "texts/ScreenTexts.h"

namespace quorix {

const TextTable<ScreenTexts::Id>& ScreenTexts::table() {
    static const TextTable<Id> texts{
        {ScreenTexts::Subtitle, {
            .ru = "Тренажёр азбуки Морзе",
            .uk = "Тренажер абетки Морзе",
            .de = "Morsecode-Trainer",
            .it = "Allenamento al codice Morse",
            .es = "Entrenador de código Morse",
            .fr = "Entraînement au code Morse",
            .zh = "摩尔斯电码训练器",
            .ja = "モールス符号トレーナー",
            .pl = "Trener alfabetu Morse'a",
            .be = "Трэнажор азбукі Морзэ",
            .bg = "Тренажор за морзова азбука",
            .en = "Morse-code trainer",
        }},
        {ScreenTexts::AboutButton, {
            .ru = "О программе и проверка звука",
            .uk = "Про програму й перевірка звуку",
            .de = "Über die App und Tontest",
            .it = "Informazioni e prova audio",
            .es = "Acerca de y prueba de sonido",
            .fr = "À propos et test du son",
            .zh = "关于与声音检查",
            .ja = "アプリ情報とサウンドチェック",
            .pl = "O programie i test dźwięku",
            .be = "Пра праграму і праверка гуку",
            .bg = "За програмата и проверка на звука",
            .en = "About and sound check",
        }},
        {ScreenTexts::AboutTitle, {
            .ru = "О программе",
            .uk = "Про програму",
            .de = "Über die App",
            .it = "Informazioni",
            .es = "Acerca de",
            .fr = "À propos",
            .zh = "关于",
            .ja = "このアプリについて",
            .pl = "O programie",
            .be = "Пра праграму",
            .bg = "За програмата",
            .en = "About",
        }},
        {ScreenTexts::AboutText, {
            .ru = "Передавайте на экранном ключе, учитесь принимать на слух в 55 уроках по методу Коха и "
                  "тренируйтесь на своих текстах.",
            .uk = "Передавайте на екранному ключі, вчіться приймати на слух у 55 уроках за методом Коха й "
                  "тренуйтеся на власних текстах.",
            .de = "Senden Sie mit der Taste auf dem Bildschirm, lernen Sie in 55 Lektionen nach der Koch-Methode "
                  "das Hören und üben Sie mit eigenen Texten.",
            .it = "Trasmetti con il tasto sullo schermo, impara a ricevere a orecchio in 55 lezioni con il metodo "
                  "Koch ed esercitati con i tuoi testi.",
            .es = "Transmite con el manipulador de la pantalla, aprende a recibir de oído en 55 lecciones con el "
                  "método Koch y practica con tus propios textos.",
            .fr = "Transmettez avec le manipulateur à l'écran, apprenez à recevoir à l'oreille en 55 leçons selon "
                  "la méthode Koch et entraînez-vous sur vos propres textes.",
            .zh = "用屏幕上的电键发报，按科赫法分55课学习听抄，还可以用自己的文本练习。",
            .ja = "画面上の電鍵で送信し、コッホ法の55レッスンで耳による受信を覚え、自分のテキストでも練習できます。",
            .pl = "Nadawaj na kluczu na ekranie, ucz się odbioru ze słuchu w 55 lekcjach metodą Kocha i ćwicz na "
                  "własnych tekstach.",
            .be = "Перадавайце на экранным ключы, вучыцеся прымаць на слых у 55 уроках па метадзе Коха і "
                  "трэніруйцеся на сваіх тэкстах.",
            .bg = "Предавайте с ключа на екрана, учете се да приемате на слух в 55 урока по метода на Кох и се "
                  "упражнявайте със свои текстове.",
            .en = "Send on the on-screen paddle, learn to copy by ear in 55 lessons in Koch order, and practise "
                  "with your own texts.",
        }},
        {ScreenTexts::CheckTitle, {
            .ru = "Проверка звука",
            .uk = "Перевірка звуку",
            .de = "Tontest",
            .it = "Prova audio",
            .es = "Prueba de sonido",
            .fr = "Test du son",
            .zh = "声音检查",
            .ja = "サウンドチェック",
            .pl = "Test dźwięku",
            .be = "Праверка гуку",
            .bg = "Проверка на звука",
            .en = "Sound check",
        }},
        {ScreenTexts::CheckText, {
            .ru = "Ровный тон включается и выключается всё быстрее. Каждый сигнал должен звучать чисто и длиться "
                  "столько же, сколько пауза после него. При каждом переключении экран замирает; «Стоп» или "
                  "«Назад» завершает проверку.",
            .uk = "Рівний тон вмикається й вимикається дедалі швидше. Кожен сигнал має звучати чисто й тривати "
                  "стільки ж, скільки пауза після нього. Під час кожного перемикання екран завмирає; «Стоп» або "
                  "«Назад» завершує перевірку.",
            .de = "Ein gleichmäßiger Ton wird immer schneller ein- und ausgeschaltet. Jeder Piepton sollte sauber "
                  "klingen und so lange dauern wie die Pause danach. Bei jedem Umschalten hält der Bildschirm kurz "
                  "an; „Stopp“ oder „Zurück“ beendet den Test.",
            .it = "Un tono costante viene acceso e spento sempre più in fretta. Ogni bip deve suonare pulito e "
                  "durare quanto la pausa che lo segue. A ogni commutazione lo schermo si ferma; «Stop» o "
                  "«Indietro» termina la prova.",
            .es = "Un tono constante se enciende y se apaga cada vez más rápido. Cada pitido debe sonar limpio y "
                  "durar lo mismo que el silencio que le sigue. La pantalla se detiene en cada cambio; «Detener» o "
                  "«Atrás» termina la prueba.",
            .fr = "Une tonalité continue est coupée et rétablie de plus en plus vite. Chaque bip doit être net et "
                  "durer autant que le silence qui le suit. L'écran se fige à chaque bascule\u00a0; «\u00a0Arrêter\u00a0» "
                  "ou «\u00a0Retour\u00a0» termine le test.",
            .zh = "一个稳定的音调会越来越快地开关。每一声都应清晰，且与其后的静音等长。每次切换时屏幕会停顿；"
                  "按“停止”或“返回”结束检查。",
            .ja = "一定の音が、だんだん速くオン・オフされます。どの音もきれいに鳴り、その後の無音と同じ長さなら正常です。"
                  "切り替えのたびに画面が止まります。「停止」または「戻る」で終了します。",
            .pl = "Stały ton jest włączany i wyłączany coraz szybciej. Każdy sygnał powinien brzmieć czysto i trwać "
                  "tyle, ile cisza po nim. Przy każdym przełączeniu ekran się zatrzymuje; „Stop” lub „Wstecz” "
                  "kończy test.",
            .be = "Роўны тон уключаецца і выключаецца ўсё хутчэй. Кожны сігнал павінен гучаць чыста і доўжыцца "
                  "столькі ж, колькі паўза пасля яго. Пры кожным пераключэнні экран замірае; «Стоп» або «Назад» "
                  "завяршае праверку.",
            .bg = "Равномерен тон се включва и изключва все по-бързо. Всеки сигнал трябва да звучи чисто и да трае "
                  "колкото паузата след него. При всяко превключване екранът спира; „Стоп“ или „Назад“ прекратява "
                  "проверката.",
            .en = "A steady tone is switched on and off, faster and faster. Each beep should sound clean and last "
                  "as long as the silence after it. The screen pauses at every switch; Stop or Back ends the check.",
        }},
        {ScreenTexts::CheckStart, {
            .ru = "Начать проверку",
            .uk = "Почати перевірку",
            .de = "Tontest starten",
            .it = "Avvia la prova",
            .es = "Iniciar la prueba",
            .fr = "Lancer le test",
            .zh = "开始检查",
            .ja = "チェック開始",
            .pl = "Rozpocznij test",
            .be = "Пачаць праверку",
            .bg = "Започни проверката",
            .en = "Start sound check",
        }},
        {ScreenTexts::CheckRunning, {
            .ru = "Идёт проверка звука…",
            .uk = "Триває перевірка звуку…",
            .de = "Tontest läuft …",
            .it = "Prova audio in corso…",
            .es = "Prueba de sonido en curso…",
            .fr = "Test du son en cours…",
            .zh = "正在检查声音……",
            .ja = "サウンドチェック中…",
            .pl = "Trwa test dźwięku…",
            .be = "Ідзе праверка гуку…",
            .bg = "Проверката на звука тече…",
            .en = "Sound check running…",
        }},
        {ScreenTexts::CheckStop, {
            .ru = "Стоп",
            .uk = "Стоп",
            .de = "Stopp",
            .it = "Stop",
            .es = "Detener",
            .fr = "Arrêter",
            .zh = "停止",
            .ja = "停止",
            .pl = "Stop",
            .be = "Стоп",
            .bg = "Стоп",
            .en = "Stop",
        }},
        {ScreenTexts::BackMenu, {
            .ru = "Вернуться в меню",
            .uk = "Повернутися до меню",
            .de = "Zurück zum Menü",
            .it = "Torna al menu",
            .es = "Volver al menú",
            .fr = "Retour au menu",
            .zh = "返回菜单",
            .ja = "メニューに戻る",
            .pl = "Powrót do menu",
            .be = "Вярнуцца ў меню",
            .bg = "Към менюто",
            .en = "Back to the menu",
        }},
        {ScreenTexts::SoundHint, {
            .ru = "Коснитесь экрана, чтобы включить звук",
            .uk = "Торкніться екрана, щоб увімкнути звук",
            .de = "Tippen, um den Ton einzuschalten",
            .it = "Tocca per attivare l'audio",
            .es = "Toca para activar el sonido",
            .fr = "Touchez l'écran pour activer le son",
            .zh = "轻触以开启声音",
            .ja = "タップしてサウンドをオンにします",
            .pl = "Dotknij, aby włączyć dźwięk",
            .be = "Дакраніцеся да экрана, каб уключыць гук",
            .bg = "Докоснете, за да включите звука",
            .en = "Tap to turn on the sound",
        }},
        // {version} is the program's version number.
        {ScreenTexts::Version, {
            .ru = "Версия {version}",
            .uk = "Версія {version}",
            .de = "Version {version}",
            .it = "Versione {version}",
            .es = "Versión {version}",
            .fr = "Version {version}",
            .zh = "版本 {version}",
            .ja = "バージョン {version}",
            .pl = "Wersja {version}",
            .be = "Версія {version}",
            .bg = "Версия {version}",
            .en = "Version {version}",
        }},
        {ScreenTexts::TurnUpright, {
            .ru = "Поверните телефон вертикально",
            .uk = "Поверніть телефон вертикально",
            .de = "Halten Sie das Telefon aufrecht",
            .it = "Ruota il telefono in verticale",
            .es = "Gira el teléfono en vertical",
            .fr = "Tournez le téléphone à la verticale",
            .zh = "请将手机竖直握持",
            .ja = "スマートフォンを縦向きにしてください",
            .pl = "Obróć telefon pionowo",
            .be = "Павярніце тэлефон вертыкальна",
            .bg = "Завъртете телефона вертикално",
            .en = "Turn the phone upright",
        }},
    };
    return texts;
}

// Asks for the device's text set on every call instead of remembering it, so a scene that fetches
// its text again follows a change of set, while a string it already holds does not. The result is
// a std::string of the caller's own, free to be changed or kept without affecting the table.
// Unlike practiceText(), this method makes no test for a missing cell: what comes back then is up
// to the table's call operator. A new Id should therefore get its row in table() in the same
// change, and Count must not be passed, as it has no row.
std::string ScreenTexts::text(Id id, const engine::Platform& platform) {
    return table()(id, currentTextSet(platform));
}

}  // namespace quorix
