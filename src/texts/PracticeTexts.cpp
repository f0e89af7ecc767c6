// The practice texts in the twelve sets, one member per language.
#include "texts/PracticeTexts.h"

#include "practice/Scoring.h"

namespace {

// Supplies the copy test's wording and joins it with numbers to make finished labels. Each
// language cell is named in Cells, row() flattens the names into a positional array, and
// PracticeTexts::table() collects the rows. practiceText() reads one text from that table, while
// practicePercent() and practiceLesson() put several of its texts around a number. The member
// order ru to en is relied on twice: the designated initializers must follow it, and row() repeats
// it when it fills the array. A language left out of an initializer becomes a null pointer, not an
// empty text, so a new row should name all twelve.
struct Cells {
    const char *ru, *uk, *de, *it, *es, *fr, *zh, *ja, *pl, *be, *bg, *en;
};

// Turns named cells into the positional form that TextRow takes. Position alone decides the
// language from here on: swapping c.de and c.it would still compile and show Italian texts to
// German users. A new language therefore needs the same place in Cells, in this list and in the
// order by which the table finds its sets. Only id.data() is passed on, so the view's length is
// lost and the id must end in a null character, as a string literal does. A view of part of a
// longer string would be read past its intended end.
TextRow row(std::string_view id, const Cells& c) {
    return {id.data(), {{c.ru, c.uk, c.de, c.it, c.es, c.fr, c.zh, c.ja, c.pl, c.be, c.bg, c.en}}};
}

}  // namespace

// Some rows depend on each other and must be edited together. sending_over quotes the button's
// word from done in each language, so renaming the button means changing both. passed and
// not_passed spell out the 90 percent limit in all twelve languages, with the same spacing before
// the sign as the percent row: a no-break space in German, a narrow one in French, none in
// English. The code that picks between the two rows has to use that same limit. errors_per_char
// likewise names the last 20 runs in each language, so the number of runs counted must match it.
const TextTable& PracticeTexts::table() {
    static const TextTable texts{
        row(copy_test, {.ru = "Тест на приём", .uk = "Тест на приймання", .de = "Mitschreibtest",
                        .it = "Test di ricezione", .es = "Prueba de recepción", .fr = "Test de réception",
                        .zh = "抄收测试", .ja = "受信テスト", .pl = "Test odbioru", .be = "Тэст на прыём",
                        .bg = "Тест за приемане", .en = "Copy test"}),
        row(progress, {.ru = "Прогресс", .uk = "Прогрес", .de = "Fortschritt", .it = "Progressi", .es = "Progreso",
                       .fr = "Progrès", .zh = "进度", .ja = "進捗", .pl = "Postępy", .be = "Прагрэс",
                       .bg = "Напредък", .en = "Progress"}),
        row(listening, {.ru = "Слушайте…", .uk = "Слухайте…", .de = "Zuhören…", .it = "In ascolto…",
                        .es = "Escuchando…", .fr = "Écoutez…", .zh = "收听中…", .ja = "聞き取り中…",
                        .pl = "Słuchaj…", .be = "Слухайце…", .bg = "Слушайте…", .en = "Listening…"}),
        row(your_copy, {.ru = "Ваш приём", .uk = "Ваше приймання", .de = "Ihre Mitschrift", .it = "La tua ricezione",
                        .es = "Tu copia", .fr = "Votre copie", .zh = "你的抄收", .ja = "あなたの受信",
                        .pl = "Twój odbiór", .be = "Ваш прыём", .bg = "Вашето приемане", .en = "Your copy"}),
        row(copy_hint, {.ru = "Пишите то, что слышите", .uk = "Пишіть те, що чуєте",
                        .de = "Schreiben Sie mit, was Sie hören", .it = "Scrivi ciò che senti",
                        .es = "Escribe lo que oyes", .fr = "Tapez ce que vous entendez", .zh = "输入你听到的内容",
                        .ja = "聞こえた文字を入力", .pl = "Wpisz to, co słyszysz", .be = "Пішыце тое, што чуеце",
                        .bg = "Пишете това, което чувате", .en = "Type what you hear"}),
        row(sending_over, {.ru = "Передача окончена. Допишите и нажмите «Готово».",
                           .uk = "Передавання завершено. Допишіть і натисніть «Готово».",
                           .de = "Die Sendung ist zu Ende. Schreiben Sie fertig und tippen Sie auf „Fertig“.",
                           .it = "La trasmissione è finita. Completa e premi «Fatto».",
                           .es = "La transmisión ha terminado. Termina de escribir y pulsa «Listo».",
                           .fr = "L’envoi est terminé. Finissez et appuyez sur «\u00a0Terminé\u00a0».",
                           .zh = "发送已结束。写完后点“完成”。",
                           .ja = "送信が終わりました。入力を終えたら「完了」を押してください。",
                           .pl = "Nadawanie zakończone. Dokończ i naciśnij „Gotowe”.",
                           .be = "Перадача скончана. Дапішыце і націсніце «Гатова».",
                           .bg = "Предаването приключи. Допишете и натиснете „Готово“.",
                           .en = "Sending is over. Finish your copy and press Done."}),
        row(done, {.ru = "Готово", .uk = "Готово", .de = "Fertig", .it = "Fatto", .es = "Listo", .fr = "Terminé",
                   .zh = "完成", .ja = "完了", .pl = "Gotowe", .be = "Гатова", .bg = "Готово", .en = "Done"}),
        row(result, {.ru = "Результат", .uk = "Результат", .de = "Ergebnis", .it = "Risultato", .es = "Resultado",
                     .fr = "Résultat", .zh = "结果", .ja = "結果", .pl = "Wynik", .be = "Вынік", .bg = "Резултат",
                     .en = "Result"}),
        row(accuracy, {.ru = "Точность", .uk = "Точність", .de = "Genauigkeit", .it = "Precisione",
                       .es = "Precisión", .fr = "Précision", .zh = "准确率", .ja = "正答率", .pl = "Dokładność",
                       .be = "Дакладнасць", .bg = "Точност", .en = "Accuracy"}),
        row(decimal, {.ru = ",", .uk = ",", .de = ",", .it = ",", .es = ",", .fr = ",", .zh = ".", .ja = ".",
                      .pl = ",", .be = ",", .bg = ",", .en = "."}),
        row(percent, {.ru = "\u00a0%", .uk = "\u00a0%", .de = "\u00a0%", .it = "%", .es = "\u00a0%", .fr = "\u202f%",
                      .zh = "%", .ja = "%", .pl = "%", .be = "\u00a0%", .bg = "\u00a0%", .en = "%"}),
        row(sent, {.ru = "Передано", .uk = "Передано", .de = "Gesendet", .it = "Inviato", .es = "Enviado",
                   .fr = "Envoyé", .zh = "发送", .ja = "送信", .pl = "Nadano", .be = "Перададзена",
                   .bg = "Изпратено", .en = "Sent"}),
        row(copied, {.ru = "Принято", .uk = "Прийнято", .de = "Mitgeschrieben", .it = "Ricevuto", .es = "Copiado",
                     .fr = "Reçu", .zh = "抄收", .ja = "受信", .pl = "Odebrano", .be = "Прынята", .bg = "Прието",
                     .en = "Copied"}),
        row(wrong, {.ru = "ошибка", .uk = "помилка", .de = "falsch", .it = "errato", .es = "erróneo", .fr = "faux",
                    .zh = "错误", .ja = "誤り", .pl = "błąd", .be = "памылка", .bg = "грешка", .en = "wrong"}),
        row(missed, {.ru = "пропуск", .uk = "пропуск", .de = "fehlt", .it = "mancante", .es = "falta",
                     .fr = "manquant", .zh = "漏抄", .ja = "抜け", .pl = "brak", .be = "пропуск", .bg = "пропуск",
                     .en = "missed"}),
        row(extra, {.ru = "лишний", .uk = "зайвий", .de = "zu viel", .it = "in più", .es = "de más", .fr = "en trop",
                    .zh = "多余", .ja = "余分", .pl = "nadmiar", .be = "лішні", .bg = "излишен", .en = "extra"}),
        row(most_missed, {.ru = "Чаще всего ошибки: ", .uk = "Найчастіше помилки: ", .de = "Am häufigsten verfehlt: ",
                          .it = "Sbagliati più spesso: ", .es = "Fallados más a menudo: ",
                          .fr = "Les plus souvent manqués\u00a0: ", .zh = "最常出错：", .ja = "間違いが多い文字：",
                          .pl = "Najczęściej mylone: ", .be = "Часцей за ўсё памылкі: ", .bg = "Най-често грешени: ",
                          .en = "Most often missed: "}),
        row(no_errors, {.ru = "Ни одной ошибки!", .uk = "Жодної помилки!", .de = "Kein einziger Fehler!",
                        .it = "Nessun errore!", .es = "¡Ningún error!", .fr = "Aucune erreur\u00a0!", .zh = "没有错误！",
                        .ja = "ミスはありません！", .pl = "Ani jednego błędu!", .be = "Ніводнай памылкі!",
                        .bg = "Нито една грешка!", .en = "Not a single error!"}),
        row(stored, {.ru = "Сохранено в истории.", .uk = "Збережено в історії.", .de = "Im Verlauf gespeichert.",
                     .it = "Salvato nella cronologia.", .es = "Guardado en el historial.",
                     .fr = "Enregistré dans l’historique.", .zh = "已保存到历史记录。", .ja = "履歴に保存しました。",
                     .pl = "Zapisano w historii.", .be = "Захавана ў гісторыі.", .bg = "Запазено в историята.",
                     .en = "Saved to your history."}),
        row(not_stored,
            {.ru = "Не сохранено: историю нельзя записать. Результат останется до закрытия Quorix.",
             .uk = "Не збережено: історію неможливо записати. Результат залишиться до закриття Quorix.",
             .de = "Nicht gespeichert: Der Verlauf kann nicht geschrieben werden. Das Ergebnis bleibt bis zum Beenden "
                   "von Quorix erhalten.",
             .it = "Non salvato: impossibile scrivere la cronologia. Il risultato resta fino alla chiusura di Quorix.",
             .es = "No guardado: no se puede escribir el historial. El resultado se conserva hasta cerrar Quorix.",
             .fr = "Non enregistré\u00a0: impossible d’écrire l’historique. Le résultat est conservé jusqu’à la "
                   "fermeture de Quorix.",
             .zh = "未保存：无法写入历史记录。结果将保留到关闭 Quorix 为止。",
             .ja = "保存できませんでした：履歴に書き込めません。結果は Quorix を閉じるまで保持されます。",
             .pl = "Nie zapisano: nie można zapisać historii. Wynik zostanie zachowany do zamknięcia Quorix.",
             .be = "Не захавана: гісторыю немагчыма запісаць. Вынік застанецца да закрыцця Quorix.",
             .bg = "Не е запазено: историята не може да бъде записана. Резултатът остава до затварянето на Quorix.",
             .en = "Not saved: the history cannot be written. The result stays until you close Quorix."}),
        row(locked,
            {.ru = "Пока не сохранено: историю использует другое окно Quorix. Результат сохранится со следующим "
                   "тестом.",
             .uk = "Поки не збережено: історію використовує інше вікно Quorix. Результат збережеться з наступним "
                   "тестом.",
             .de = "Noch nicht gespeichert: Ein anderes Quorix-Fenster verwendet den Verlauf. Das Ergebnis wird mit "
                   "dem nächsten Test gespeichert.",
             .it = "Non ancora salvato: un’altra finestra di Quorix sta usando la cronologia. Verrà salvato con il "
                   "prossimo test.",
             .es = "Aún no guardado: otra ventana de Quorix está usando el historial. Se guardará con la próxima "
                   "prueba.",
             .fr = "Pas encore enregistré\u00a0: une autre fenêtre de Quorix utilise l’historique. Il sera enregistré "
                   "avec le prochain test.",
             .zh = "尚未保存：另一个 Quorix 窗口正在使用历史记录。结果将在下一次测试时保存。",
             .ja = "まだ保存されていません：別の Quorix ウィンドウが履歴を使用中です。次のテストのときに保存されます。",
             .pl = "Jeszcze nie zapisano: inne okno Quorix używa historii. Wynik zostanie zapisany przy następnym "
                   "teście.",
             .be = "Пакуль не захавана: гісторыю выкарыстоўвае іншае акно Quorix. Вынік захаваецца з наступным "
                   "тэстам.",
             .bg = "Още не е запазено: друг прозорец на Quorix използва историята. Резултатът ще се запази със "
                   "следващия тест.",
             .en = "Not saved yet: another Quorix window is using the history. It will be saved with your next "
                   "test."}),
        row(newer, {.ru = "Не сохранено: история создана более новой версией Quorix.",
                    .uk = "Не збережено: історію створено новішою версією Quorix.",
                    .de = "Nicht gespeichert: Der Verlauf stammt von einer neueren Quorix-Version.",
                    .it = "Non salvato: la cronologia è stata creata da una versione più recente di Quorix.",
                    .es = "No guardado: el historial es de una versión más reciente de Quorix.",
                    .fr = "Non enregistré\u00a0: l’historique provient d’une version plus récente de Quorix.",
                    .zh = "未保存：历史记录由更新版本的 Quorix 创建。",
                    .ja = "保存できませんでした：履歴は新しいバージョンの Quorix で作成されています。",
                    .pl = "Nie zapisano: historię utworzyła nowsza wersja Quorix.",
                    .be = "Не захавана: гісторыя створана навейшай версіяй Quorix.",
                    .bg = "Не е запазено: историята е създадена от по-нова версия на Quorix.",
                    .en = "Not saved: the history was made by a newer version of Quorix."}),
        row(recovered,
            {.ru = "Файл истории был повреждён: он сохранён отдельно, начата новая история.",
             .uk = "Файл історії було пошкоджено: його збережено окремо, розпочато нову історію.",
             .de = "Die Verlaufsdatei war beschädigt; sie wurde beiseitegelegt und ein neuer Verlauf begonnen.",
             .it = "Il file della cronologia era danneggiato: è stato messo da parte e ne è stato creato uno nuovo.",
             .es = "El archivo del historial estaba dañado: se apartó y se creó uno nuevo.",
             .fr = "Le fichier d’historique était endommagé\u00a0: il a été mis de côté et un nouveau a été créé.",
             .zh = "历史文件已损坏：已将其另存，并新建了历史记录。",
             .ja = "履歴ファイルが壊れていたため、別名で保管し、新しい履歴を作成しました。",
             .pl = "Plik historii był uszkodzony: odłożono go na bok i utworzono nowy.",
             .be = "Файл гісторыі быў пашкоджаны: ён захаваны асобна, пачата новая гісторыя.",
             .bg = "Файлът с историята беше повреден: запазен е отделно и е започната нова история.",
             .en = "The history file was damaged: it was set aside and a new one was started."}),
        row(nothing_sent, {.ru = "Ещё ничего не передано — оценивать нечего.",
                           .uk = "Ще нічого не передано — оцінювати нічого.",
                           .de = "Es wurde noch nichts gesendet, also gibt es nichts zu bewerten.",
                           .it = "Non è stato ancora inviato nulla, quindi non c’è niente da valutare.",
                           .es = "Todavía no se ha enviado nada, así que no hay nada que evaluar.",
                           .fr = "Rien n’a encore été envoyé\u00a0: il n’y a rien à évaluer.",
                           .zh = "尚未发送任何内容，无法评分。", .ja = "まだ何も送信されていないため、採点できません。",
                           .pl = "Nic jeszcze nie nadano, więc nie ma czego oceniać.",
                           .be = "Яшчэ нічога не перададзена — ацэньваць няма чаго.",
                           .bg = "Все още нищо не е изпратено, така че няма какво да се оценява.",
                           .en = "Nothing was sent yet, so there is nothing to score."}),
        row(passed, {.ru = "90\u00a0% и больше: можно переходить к следующему уроку.",
                     .uk = "90\u00a0% і більше: можна переходити до наступного уроку.",
                     .de = "90\u00a0% oder mehr: bereit für die nächste Lektion.",
                     .it = "90% o più: pronto per la lezione successiva.",
                     .es = "90\u00a0% o más: listo para la siguiente lección.",
                     .fr = "90\u202f% ou plus\u00a0: prêt pour la leçon suivante.",
                     .zh = "达到 90% 或以上：可以进入下一课。", .ja = "90%以上：次のレッスンに進めます。",
                     .pl = "90% lub więcej: możesz przejść do następnej lekcji.",
                     .be = "90\u00a0% і больш: можна пераходзіць да наступнага ўрока.",
                     .bg = "90\u00a0% или повече: готови сте за следващия урок.",
                     .en = "90% or more: ready for the next lesson."}),
        row(not_passed, {.ru = "Наберите 90\u00a0% или больше, чтобы перейти к следующему уроку.",
                         .uk = "Наберіть 90\u00a0% або більше, щоб перейти до наступного уроку.",
                         .de = "Mit 90\u00a0% oder mehr geht es zur nächsten Lektion.",
                         .it = "Con il 90% o più si passa alla lezione successiva.",
                         .es = "Con un 90\u00a0% o más pasarás a la siguiente lección.",
                         .fr = "Avec 90\u202f% ou plus, vous passez à la leçon suivante.",
                         .zh = "达到 90% 或以上即可进入下一课。", .ja = "90%以上で次のレッスンに進めます。",
                         .pl = "Przy 90% lub więcej przejdziesz do następnej lekcji.",
                         .be = "Набярыце 90\u00a0% або больш, каб перайсці да наступнага ўрока.",
                         .bg = "С 90\u00a0% или повече преминавате към следващия урок.",
                         .en = "Copy 90% or more to move on to the next lesson."}),
        row(last_lesson, {.ru = "Это был последний урок.", .uk = "Це був останній урок.",
                          .de = "Das war die letzte Lektion.", .it = "Questa era l’ultima lezione.",
                          .es = "Esta era la última lección.", .fr = "C’était la dernière leçon.",
                          .zh = "这是最后一课。", .ja = "これが最後のレッスンでした。", .pl = "To była ostatnia lekcja.",
                          .be = "Гэта быў апошні ўрок.", .bg = "Това беше последният урок.",
                          .en = "That was the last lesson."}),
        row(next_lesson, {.ru = "Следующий урок", .uk = "Наступний урок", .de = "Nächste Lektion",
                          .it = "Lezione successiva", .es = "Siguiente lección", .fr = "Leçon suivante",
                          .zh = "下一课", .ja = "次のレッスン", .pl = "Następna lekcja", .be = "Наступны ўрок",
                          .bg = "Следващ урок", .en = "Next lesson"}),
        row(again, {.ru = "Ещё раз", .uk = "Ще раз", .de = "Noch einmal", .it = "Riprova", .es = "Otra vez",
                    .fr = "Recommencer", .zh = "再试一次", .ja = "もう一度", .pl = "Jeszcze raz", .be = "Яшчэ раз",
                    .bg = "Отново", .en = "Try again"}),
        row(menu, {.ru = "Меню", .uk = "Меню", .de = "Menü", .it = "Menu", .es = "Menú", .fr = "Menu", .zh = "菜单",
                   .ja = "メニュー", .pl = "Menu", .be = "Меню", .bg = "Меню", .en = "Menu"}),
        row(back, {.ru = "Назад", .uk = "Назад", .de = "Zurück", .it = "Indietro", .es = "Atrás", .fr = "Retour",
                   .zh = "返回", .ja = "戻る", .pl = "Wstecz", .be = "Назад", .bg = "Назад", .en = "Back"}),
        row(run_length, {.ru = "Длительность теста на приём", .uk = "Тривалість тесту на приймання",
                         .de = "Dauer des Mitschreibtests", .it = "Durata del test di ricezione",
                         .es = "Duración de la prueba de recepción", .fr = "Durée du test de réception",
                         .zh = "抄收测试时长", .ja = "受信テストの長さ", .pl = "Czas testu odbioru",
                         .be = "Працягласць тэсту на прыём", .bg = "Продължителност на теста за приемане",
                         .en = "Copy test length"}),
        row(minutes, {.ru = "\u00a0мин", .uk = "\u00a0хв", .de = "\u00a0min", .it = "\u00a0min", .es = "\u00a0min",
                      .fr = "\u00a0min", .zh = "\u00a0分钟", .ja = "\u00a0分", .pl = "\u00a0min", .be = "\u00a0хв",
                      .bg = "\u00a0мин", .en = "\u00a0min"}),
        row(lesson_prefix, {.ru = "Урок ", .uk = "Урок ", .de = "Lektion ", .it = "Lezione ", .es = "Lección ",
                            .fr = "Leçon ", .zh = "第 ", .ja = "レッスン ", .pl = "Lekcja ", .be = "Урок ",
                            .bg = "Урок ", .en = "Lesson "}),
        row(lesson_suffix, {.ru = "", .uk = "", .de = "", .it = "", .es = "", .fr = "", .zh = " 课", .ja = "",
                            .pl = "", .be = "", .bg = "", .en = ""}),
        row(accuracy_per_run, {.ru = "Точность по тестам", .uk = "Точність за тестами", .de = "Genauigkeit je Test",
                               .it = "Precisione per test", .es = "Precisión por prueba", .fr = "Précision par test",
                               .zh = "每次测试的准确率", .ja = "テストごとの正答率",
                               .pl = "Dokładność w kolejnych testach", .be = "Дакладнасць па тэстах",
                               .bg = "Точност по тестове", .en = "Accuracy per run"}),
        row(errors_per_char, {.ru = "Ошибки по знакам (последние 20 тестов)",
                              .uk = "Помилки за знаками (останні 20 тестів)",
                              .de = "Fehler je Zeichen (letzte 20 Tests)",
                              .it = "Errori per carattere (ultimi 20 test)",
                              .es = "Errores por carácter (últimas 20 pruebas)",
                              .fr = "Erreurs par caractère (20 derniers tests)",
                              .zh = "各字符错误率（最近 20 次测试）", .ja = "文字ごとの誤り率（直近 20 回）",
                              .pl = "Błędy według znaków (ostatnie 20 testów)",
                              .be = "Памылкі па знаках (апошнія 20 тэстаў)",
                              .bg = "Грешки по знаци (последните 20 теста)",
                              .en = "Errors per character (last 20 runs)"}),
        row(empty_history,
            {.ru = "По этому уроку ещё нет тестов на приём. Начните первый кнопкой ниже.",
             .uk = "З цього уроку ще немає тестів на приймання. Почніть перший кнопкою нижче.",
             .de = "Für diese Lektion gibt es noch keinen Mitschreibtest. Starten Sie den ersten mit der Schaltfläche "
                   "unten.",
             .it = "Non ci sono ancora test di ricezione per questa lezione. Avvia il primo con il pulsante qui sotto.",
             .es = "Aún no hay pruebas de recepción de esta lección. Empieza la primera con el botón de abajo.",
             .fr = "Aucun test de réception pour cette leçon pour l’instant. Lancez le premier avec le bouton "
                   "ci-dessous.",
             .zh = "本课还没有抄收测试。用下方按钮开始第一次测试。",
             .ja = "このレッスンの受信テストはまだありません。下のボタンで最初のテストを始めましょう。",
             .pl = "Dla tej lekcji nie ma jeszcze testów odbioru. Rozpocznij pierwszy przyciskiem poniżej.",
             .be = "Па гэтым уроку яшчэ няма тэстаў на прыём. Пачніце першы кнопкай ніжэй.",
             .bg = "За този урок още няма тестове за приемане. Започнете първия с бутона по-долу.",
             .en = "No copy tests for this lesson yet. Start the first one with the button below."}),
    };
    // The one table is built on the first call, with concurrent first calls waiting for it, and is
    // shared by reference afterwards. Pieces meant for joining carry their own spacing, so callers
    // add none: lesson_prefix ends in a space, and minutes starts with a no-break space that keeps
    // the number and its unit on one line, as in "5 min". most_missed ends in a space too, except
    // in Chinese and Japanese, where the full-width colon already leaves the gap. Trimming these
    // cells would run the label into the value.
    return texts;
}

// The lookup can come back without a value, so it is tested before it is dereferenced, and a miss
// gives an empty string instead of a failure. The caller can't tell a miss from a cell that is
// empty on purpose; a mistyped id simply shows as a blank label. The found text is copied into a
// new std::string, so the caller owns the result and may change or append to it without touching
// the shared table. The other helpers below go through this function and inherit the same
// behaviour.
std::string practiceText(std::string_view id, TextSet set) {
    const auto t = PracticeTexts::table().text(id, set);
    return t ? std::string(*t) : std::string();
}

// Works out the text set on each call and keeps nothing, so a label fetched after currentTextSet()
// starts to give another set comes out in the new language, while strings fetched earlier stay as
// they were. The second argument picks the overload: a platform here, a ready TextSet above. When
// a label is built from several pieces, find the set once and pass it to the TextSet overload, as
// practicePercent() and practiceLesson() do, so that all the pieces share one language.
std::string practiceText(std::string_view id, const engine::Platform& platform) {
    return practiceText(id, currentTextSet(platform));
}

// Formats the number first and adapts it to the language afterwards. Only the first dot is
// replaced, by the set's decimal text, and the percent text with its own spacing goes on the end.
// If formatAccuracy() gives "90.9", English keeps "90.9%", Italian gets "90,9%", and German gets
// "90,9 %" with a no-break space. A number without a dot skips the replacement and just gains the
// sign. The decimal row has to exist for each set: practiceText() returns an empty string for a
// missing one, which would delete the dot and turn "90.9" into "909".
std::string practicePercent(double accuracy, TextSet set) {
    std::string s = practice::formatAccuracy(accuracy);
    const auto dot = s.find('.');
    if (dot != std::string::npos) s.replace(dot, 1, practiceText(PracticeTexts::decimal, set));
    return s + practiceText(PracticeTexts::percent, set);
}

// Joins the prefix, the number and the suffix with no separators of its own, because the spaces
// are part of the cells. Lesson 3 becomes "Lesson 3" in English, "Lektion 3" in German and "第 3 课"
// in Chinese, where the number stands between two words; that is why a prefix alone is not enough.
// std::to_string writes plain digits without grouping, and the lesson number is not checked
// against any range, so zero or a negative number would be printed as it is.
std::string practiceLesson(int lesson, TextSet set) {
    return practiceText(PracticeTexts::lesson_prefix, set) + std::to_string(lesson) +
           practiceText(PracticeTexts::lesson_suffix, set);
}
