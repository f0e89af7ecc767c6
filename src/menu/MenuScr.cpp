// The menu controller: start-up, lesson choice, the page switch, Escape, and the demonstration.
#include "menu/MenuScr.h"

#include <array>
#include <optional>

#include "engine/input/Key.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "state/Localisation.h"
#include "state/VarsINI.h"

namespace {

constexpr const char* kAnimateKey = "setAnimate";

// Cells in TextSet order: ru, uk, de, it, es, fr, zh-Hans, ja, pl, be, bg, en. The button words have
// no English cell: on an English device the buttons keep the words the scene gave them. Belarusian
// shares the Russian lesson label and previous/next words; Bulgarian leaves the options-page tips
// empty.
const TextTable& menuTexts() {
    static const TextTable table{
        {"prefix",
         {"Урок ", "Урок ", "Lektion ", "Lezione ", "Lección ", "Leçon ", "莱索纳 ", "レッソーナ ", "Lekcja ", "Урок ", "Урок ", "Lesson "}},
        {"suffix",
         {" из 55", " з 55", " von 55", " da 55", " de 55", " de 55", " 弗罗姆 55", " フローム 55", " z 55", " из 55", " от 55", " from 55"}},
        {"prev",
         {"Пред.", "Попер.", "Früher", "Preced. ", "Anter.", "Préc.", "前", "前", "Poprz.", "Пред.", "Предиш.", nullptr}},
        {"next",
         {"След.", "Наступ.", "Nächster", "Il pross.", "Sigu.", "Suiv.", "以下", "以下の", "Następ.", "След.", "Следн.", nullptr}},
        {"custom",
         {"Полное управление", "Повне управлiння", "Volle Kontrolle", "Controllo completo", "Control total", "Contrôle total", "完全控制", "フルコントロール", "Pełna kontrola", "Поўнае кiраванне", "Пълен контрол", nullptr}},
        {"exit",
         {"Выход", "Вихiд", "Ausgang", "Uscita", "Salida", "Sortie", "出口", "出力", "Wyjście", "Выхад", "Изход", nullptr}},
        {"OptionsTip",
         {"Кнопка настроек некоторых параметров приложения",
          "Кнопка налаштувань деяких параметрів застосунку",
          "Schaltfläche für die Einstellungen einiger Parameter der App",
          "Pulsante per impostare alcuni parametri dell'applicazione",
          "Botón para ajustar algunos parámetros de la aplicación",
          "Bouton de réglage de certains paramètres de l'application",
          "用于设置部分应用参数的按钮",
          "アプリのいくつかの設定を変更するボタン",
          "Przycisk ustawień niektórych parametrów aplikacji",
          "Кнопка налад некаторых параметраў праграмы",
          "Бутон за настройка на някои параметри на приложението",
          "Button for settings of some application parameters"}},
        {"LessonTip",
         {"Кнопка запуска урока приёма текста азбукой Морзе",
          "Кнопка запуску уроку приймання тексту абеткою Морзе",
          "Schaltfläche zum Starten der Lektion zum Hören von Morsetext",
          "Pulsante per avviare la lezione di ricezione di testo in codice Morse",
          "Botón para iniciar la lección de recepción de texto en código Morse",
          "Bouton pour lancer la leçon de réception de texte en code Morse",
          "开始摩尔斯电码文本接收课程的按钮",
          "モールス符号の受信レッスンを始めるボタン",
          "Przycisk rozpoczynający lekcję odbioru tekstu alfabetem Morse'a",
          "Кнопка запуску ўрока прыёму тэксту азбукай Морзэ",
          "Бутон за започване на урок по приемане на текст с морзовата азбука",
          "Button to start the Morse code text receiving lesson"}},
        {"PrevTip",
         {"Кнопка выбора номера предыдущего урока",
          "Кнопка вибору номера попереднього уроку",
          "Schaltfläche zur Wahl der Nummer der vorherigen Lektion",
          "Pulsante per scegliere il numero della lezione precedente",
          "Botón para elegir el número de la lección anterior",
          "Bouton pour choisir le numéro de la leçon précédente",
          "选择上一课编号的按钮",
          "前のレッスン番号を選ぶボタン",
          "Przycisk wyboru numeru poprzedniej lekcji",
          "Кнопка выбару нумара папярэдняга ўрока",
          "Бутон за избор на номера на предишния урок",
          "Button for selecting the number of the previous lesson"}},
        {"NextTip",
         {"Кнопка выбора номера следующего урока",
          "Кнопка вибору номера наступного уроку",
          "Schaltfläche zur Wahl der Nummer der nächsten Lektion",
          "Pulsante per scegliere il numero della lezione successiva",
          "Botón para elegir el número de la lección siguiente",
          "Bouton pour choisir le numéro de la leçon suivante",
          "选择下一课编号的按钮",
          "次のレッスン番号を選ぶボタン",
          "Przycisk wyboru numeru następnej lekcji",
          "Кнопка выбару нумара наступнага ўрока",
          "Бутон за избор на номера на следващия урок",
          "Next lesson number selection button"}},
        {"CustomTip",
         {"Кнопка запуска урока с полным управлением параметрами ключа",
          "Кнопка запуску уроку з повним керуванням параметрами ключа",
          "Startet eine Lektion, in der Sie alle Parameter der Taste selbst einstellen",
          "Pulsante per avviare una lezione con il pieno controllo dei parametri del tasto",
          "Botón para iniciar una lección con control total de los parámetros del manipulador",
          "Bouton pour lancer une leçon avec le contrôle total des paramètres du manipulateur",
          "开始课程并可完全控制电键参数的按钮",
          "電鍵のすべてのパラメータを自分で調整できるレッスンを始めるボタン",
          "Przycisk rozpoczęcia lekcji z pełną kontrolą parametrów klucza",
          "Кнопка запуску ўрока з поўным кіраваннем параметрамі ключа",
          "Бутон за започване на урок с пълен контрол над параметрите на ключа",
          "Lesson start button with full control of key parameters"}},
        {"ExitTip",
         {"Кнопка завершения программы",
          "Кнопка завершення програми",
          "Schaltfläche zum Beenden des Programms",
          "Pulsante per chiudere il programma",
          "Botón para salir del programa",
          "Bouton pour quitter le programme",
          "退出程序的按钮",
          "プログラムを終了するボタン",
          "Przycisk zamykający program",
          "Кнопка завяршэння праграмы",
          "Бутон за изход от програмата",
          "Program end button"}},
        {"AdsTip",
         {"Рекламный баннер. Нажмите, пожалуйста, на рекламу, если хотите поблагодарить разработчика!",
          "Рекламний банер. Натисніть, будь ласка, на рекламу, якщо хочете подякувати розробникові!",
          "Werbebanner. Tippen Sie bitte auf die Anzeige, wenn Sie dem Entwickler danken möchten!",
          "Banner pubblicitario. Tocca l'annuncio, per favore, se vuoi ringraziare lo sviluppatore!",
          "Banner publicitario. ¡Toca el anuncio, por favor, si quieres darle las gracias al desarrollador!",
          "Bannière publicitaire. Touchez l'annonce, s'il vous plaît, si vous voulez remercier le développeur\u00a0!",
          "广告横幅。如果您想感谢开发者，请点击广告！",
          "広告バナーです。開発者に感謝を伝えたい方は、広告をタップしてください！",
          "Baner reklamowy. Jeśli chcesz podziękować twórcy, stuknij, proszę, w reklamę!",
          "Рэкламны банер. Націсніце, калі ласка, на рэкламу, калі хочаце падзякаваць распрацоўшчыку!",
          "Рекламен банер. Моля, докоснете рекламата, ако искате да благодарите на разработчика!",
          "Advertising banner. Click please on the ad if you want to thank the developer!"}},
        {"KochTip",
         {"Включает и выключает метод Коха — передовой способ изучения азбуки Морзе.",
          "Вмикає та вимикає метод Коха — передовий спосіб вивчення абетки Морзе.",
          "Schaltet die Koch-Methode ein oder aus, eine fortschrittliche Methode zum Erlernen des Morsecodes.",
          "Attiva o disattiva il metodo Koch, un metodo avanzato per imparare il codice Morse.",
          "Activa o desactiva el método Koch, un método avanzado para aprender código Morse.",
          "Active ou désactive la méthode Koch, une méthode avancée pour apprendre le code Morse.",
          "开启或关闭科赫法——一种先进的摩尔斯电码学习方法。",
          "コッホ法のオン・オフを切り替えます。モールス符号を効率よく覚えられる学習法です。",
          "Włącza lub wyłącza metodę Kocha – zaawansowaną metodę nauki alfabetu Morse'a.",
          "Уключае і выключае метад Коха — перадавы спосаб вывучэння азбукі Морзэ.",
          "",
          "Enables/disables the Koch method - an advanced method for learning Morse code."}},
        {"MSTip",
         {"Регулятор длительности паузы между передаваемыми символами.",
          "Регулятор тривалості паузи між переданими символами.",
          "Regler für die Länge der Pause zwischen den gesendeten Zeichen.",
          "Regola la durata della pausa tra i caratteri trasmessi.",
          "Ajusta la duración de la pausa entre los caracteres transmitidos.",
          "Règle la durée de la pause entre les caractères transmis.",
          "调节发送的字符之间停顿的长短。",
          "送信する文字と文字の間の間隔を調整します。",
          "Regulacja długości przerwy między nadawanymi znakami.",
          "Рэгулятар працягласці паўзы паміж перададзенымі сімваламі.",
          "",
          "Adjuster for the size of the pause between transmitted symbols."}},
        {"MGTip",
         {"Регулятор длительности паузы между передаваемыми группами символов.",
          "Регулятор тривалості паузи між переданими групами символів.",
          "Regler für die Länge der Pause zwischen den gesendeten Zeichengruppen.",
          "Regola la durata della pausa tra i gruppi di caratteri trasmessi.",
          "Ajusta la duración de la pausa entre los grupos de caracteres transmitidos.",
          "Règle la durée de la pause entre les groupes de caractères transmis.",
          "调节发送的字符组之间停顿的长短。",
          "送信する文字グループの間の間隔を調整します。",
          "Regulacja długości przerwy między nadawanymi grupami znaków.",
          "Рэгулятар працягласці паўзы паміж перададзенымі групамі сімвалаў.",
          "",
          "Regulator of the size of the pause between transmitted groups of symbols."}},
        {"VolTip",
         {"Громкость генерируемых сигналов. Не влияет на общую громкость устройства.",
          "Гучність згенерованих сигналів. Не впливає на загальну гучність пристрою.",
          "Lautstärke der erzeugten Signale. Die Gesamtlautstärke Ihres Geräts bleibt unverändert.",
          "Volume dei segnali generati. Non cambia il volume generale del dispositivo.",
          "Volumen de las señales generadas. No cambia el volumen general del dispositivo.",
          "Volume des signaux générés. Ne modifie pas le volume général de votre appareil.",
          "调节生成信号的音量，不影响设备的整体音量。",
          "生成される信号の音量です。端末全体の音量には影響しません。",
          "Głośność generowanych sygnałów. Nie zmienia ogólnej głośności urządzenia.",
          "Гучнасць створаных сігналаў. Не ўплывае на агульную гучнасць прылады.",
          "",
          "Volume control of generated signals. Does not affect the global volume of your device."}},
    };
    return table;
}

void setLabel(engine::Text* label, const char* id, TextSet set) {
    if (!label) return;
    if (auto t = menuTexts().text(id, set)) label->setText(std::string(*t));
}

std::string tip(const char* id, TextSet set) { return std::string(menuTexts().text(id, set).value_or("")); }

}  // namespace

void MenuScr::start() {
    engine::Preferences& prefs = runtime().preferences();
    if (!prefs.hasKey(kAnimateKey)) prefs.setInt(kAnimateKey, VarsINI::setanimate);
    VarsINI::setanimate = prefs.getInt(kAnimateKey, VarsINI::setanimate);

    localizeTexts();
    ChangeLesson();
    Example();
}

void MenuScr::localizeTexts() {
    const TextSet set = currentTextSet(runtime().platform());
    // English first; a matching set then replaces what it provides.
    std::array<std::string*, 11> tips{&OptionsTip, &LessonTip, &PrevTip, &NextTip, &CustomTip, &ExitTip,
                                      &AdsTip,     &KochTip,   &MSTip,   &MGTip,   &VolTip};
    static constexpr std::array<const char*, 11> ids{"OptionsTip", "LessonTip", "PrevTip", "NextTip",
                                                     "CustomTip",  "ExitTip",   "AdsTip",  "KochTip",
                                                     "MSTip",      "MGTip",     "VolTip"};
    for (std::size_t i = 0; i < tips.size(); ++i) *tips[i] = tip(ids[i], TextSet::English);
    if (set == TextSet::English) return;
    setLabel(btPrevText, "prev", set);
    setLabel(btNextText, "next", set);
    setLabel(btCustomText, "custom", set);
    setLabel(btExitText, "exit", set);
    for (std::size_t i = 0; i < tips.size(); ++i) *tips[i] = tip(ids[i], set);
}

void MenuScr::ChangeLesson() {
    lesson = std::to_string(VarsINI::idLesson - 1);
    const TextSet set = currentTextSet(runtime().platform());
    if (btLessonText) btLessonText->setText(tip("prefix", set) + lesson + tip("suffix", set));
}

void MenuScr::update() {
    if (VarsINI::setanimate != 1) {
        stopAllRoutines();
        if (TipObj && TipObj->activeSelf()) TipObj->setActive(false);
    }
    // An open interstitial takes Escape (HouseAdsView, which runs after this component).
    if (runtime().input().held(engine::Key::Escape) && !runtime().advertising().interstitialShowing()) {
        if (menu && !menu->activeSelf()) exitApp();
        if (options && options->activeSelf()) {
            options->setActive(false);
            if (menu) menu->setActive(true);
        }
    }
}

void MenuScr::LoadScene() {
    runtime().advertising().destroyBanner();
    runtime().loadScene("key");
}

void MenuScr::NextLesson() {
    if (VarsINI::idLesson <= 55) ++VarsINI::idLesson;
    ChangeLesson();
}

void MenuScr::PrevLesson() {
    if (VarsINI::idLesson >= 3) --VarsINI::idLesson;
    ChangeLesson();
}

void MenuScr::CustomLesson() {
    VarsINI::idLesson = 0;
    LoadScene();
}

void MenuScr::OnClickOptions() {
    if (menu) menu->setActive(false);
    if (options) options->setActive(true);
}

void MenuScr::exitApp() {
    runtime().advertising().destroyBanner();
    runtime().platform().quit();
}

void MenuScr::Example() {
    const auto setTip = [this](const std::string& text) {
        if (TipText) TipText->setText(text);
    };
    const auto clearTip = [setTip] { setTip(""); };
    const auto turn = [this](float degrees) {
        if (AnimationRoot) AnimationRoot->localEulerAngles.z += degrees;
    };
    const auto moveTo = [this](float x, float y) {
        if (AnimationRoot) AnimationRoot->localPosition = {x, y, 0};
    };
    const auto showPage = [](engine::SceneObject* page, bool shown) {
        if (page) page->setActive(shown);
    };
    startRoutine(engine::makeRoutine([=, this](int step) -> std::optional<double> {
        switch (step) {
            case 0: clearTip(); return 2;
            case 1: setTip(OptionsTip); return 9;
            case 2: clearTip(); turn(-90); moveTo(34, 400); return 1;
            case 3: setTip(LessonTip); return 7;
            case 4: moveTo(-307, 65); clearTip(); return 1;
            case 5: setTip(PrevTip); return 7;
            case 6: clearTip(); moveTo(339, 65); return 2;
            case 7: setTip(NextTip); return 7;
            case 8: clearTip(); turn(180); moveTo(13, -666); return 1;
            case 9: setTip(CustomTip); return 8;
            case 10: clearTip(); moveTo(13, -1000); return 1;
            case 11: setTip(ExitTip); return 7;
            case 12: clearTip(); turn(-180); moveTo(13, -900); return 1;
            case 13: setTip(AdsTip); return 8;
            case 14:
                showPage(menu, false);
                showPage(options, true);
                clearTip();
                turn(-90);
                moveTo(-350, 260);
                return 1;
            case 15: setTip(KochTip); return 7;
            case 16: clearTip(); moveTo(-300, 0); return 1;
            case 17: setTip(MSTip); return 7;
            case 18: clearTip(); moveTo(-300, -260); return 1;
            case 19: setTip(MGTip); return 7;
            case 20: clearTip(); turn(180); moveTo(0, -520); return 1;
            case 21: setTip(VolTip); return 8;
            default:
                showPage(TipObj, false);
                showPage(menu, true);
                showPage(options, false);
                LoadScene();
                return std::nullopt;
        }
    }));
}
