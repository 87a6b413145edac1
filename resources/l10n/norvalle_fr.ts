<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name></name>
    <message id=" · ">
        <source> · </source>
        <translation> · </translation>
    </message>
    <message id="about.credits">
        <source>Made with care by the %1 team.</source>
        <translation>Conçu avec soin par l'équipe de %1.</translation>
    </message>
    <message id="account.birthdays">
        <source>Birthdays</source>
        <translation>Anniversaires</translation>
    </message>
    <message id="account.exchange">
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message id="account.google">
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message id="account.iCloud">
        <source>iCloud</source>
        <translation>iCloud</translation>
    </message>
    <message id="account.named">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account.subscribed">
        <source>Subscriptions</source>
        <translation>Abonnements</translation>
    </message>
    <message id="account.thisDevice">
        <source>On this computer</source>
        <translation>Sur cet ordinateur</translation>
    </message>
    <message id="account.unnamed">
        <source>Unnamed account</source>
        <translation>Compte sans nom</translation>
    </message>
    <message id="accountHelp.birthdays">
        <source>Your contacts' birthdays, read only.</source>
        <translation>Les anniversaires de vos contacts, en lecture seule.</translation>
    </message>
    <message id="accountHelp.exchange">
        <source>An Exchange account, often a work one.</source>
        <translation>Un compte Exchange, souvent celui du travail.</translation>
    </message>
    <message id="accountHelp.google">
        <source>A Google calendar synchronised on this computer.</source>
        <translation>Un agenda Google synchronisé sur cet ordinateur.</translation>
    </message>
    <message id="accountHelp.iCloud">
        <source>An iCloud calendar synchronised on this computer.</source>
        <translation>Un agenda iCloud synchronisé sur cet ordinateur.</translation>
    </message>
    <message id="accountHelp.other">
        <source>Another calendar account on this computer.</source>
        <translation>Un autre compte d'agenda de cet ordinateur.</translation>
    </message>
    <message id="accountHelp.subscribed">
        <source>A calendar you subscribe to, read only.</source>
        <translation>Un agenda auquel vous êtes abonné, en lecture seule.</translation>
    </message>
    <message id="accountHelp.thisDevice">
        <source>Calendars kept only on this computer.</source>
        <translation>Des agendas gardés uniquement sur cet ordinateur.</translation>
    </message>
    <message id="action.alreadyDone">
        <source>Already done</source>
        <translation>Déjà fait</translation>
    </message>
    <message id="action.cancelAppointment">
        <source>Cancel the appointment</source>
        <translation>Annuler le rendez-vous</translation>
    </message>
    <message id="action.close">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="action.done">
        <source>Done</source>
        <translation>C'est fait</translation>
    </message>
    <message id="action.notDone">
        <source>Not done after all</source>
        <translation>Pas encore fait</translation>
    </message>
    <message id="action.skip">
        <source>Skip this time</source>
        <translation>Passer cette fois</translation>
    </message>
    <message id="action.unplan">
        <source>Unplan</source>
        <translation>Retirer du planning</translation>
    </message>
    <message id="add.addTyped">
        <source>Add “%1”</source>
        <translation>Ajouter « %1 »</translation>
    </message>
    <message id="add.appointmentNo">
        <source>No, I do it myself</source>
        <translation>Non, je m'en occupe seul</translation>
    </message>
    <message id="add.appointmentQuestion">
        <source>Does it need an appointment?</source>
        <translation>Faut-il prendre rendez-vous ?</translation>
    </message>
    <message id="add.appointmentYes">
        <source>Yes, it needs booking</source>
        <translation>Oui, il faut prendre rendez-vous</translation>
    </message>
    <message id="add.assistCheckGuesses">
        <source>Check the marked answers.</source>
        <translation>Vérifiez les réponses marquées.</translation>
    </message>
    <message id="add.assistDone">
        <source>Form filled in.</source>
        <translation>Formulaire prérempli.</translation>
    </message>
    <message id="add.assistDoneGuesses">
        <source>Form filled in; check the marked answers.</source>
        <translation>Formulaire prérempli, vérifiez les réponses marquées.</translation>
    </message>
    <message id="add.assistGuess">
        <source>Guessed answer, please check</source>
        <translation>Réponse devinée, à vérifier</translation>
    </message>
    <message id="add.assistOffer">
        <source>This looks like “%1”.</source>
        <translation>Cela ressemble à « %1 ».</translation>
    </message>
    <message id="add.assistOwnInstead">
        <source>Keep my own version</source>
        <translation>Garder ma propre version</translation>
    </message>
    <message id="add.assistRecognized">
        <source>Recognised: %1.</source>
        <translation>Reconnu : %1.</translation>
    </message>
    <message id="add.assistTakeOffer">
        <source>Use the template</source>
        <translation>Utiliser le modèle</translation>
    </message>
    <message id="add.assistWorking">
        <source>Reading the sentence…</source>
        <translation>Lecture de la phrase…</translation>
    </message>
    <message id="add.back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message id="add.button">
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message id="add.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="add.choose">
        <source>Add a thing to follow or an event</source>
        <translation>Ajouter une chose à suivre ou un évènement</translation>
    </message>
    <message id="add.dateOutOfRange">
        <source>This date is too far away to be saved.</source>
        <translation>Cette date est trop lointaine pour être enregistrée.</translation>
    </message>
    <message id="add.dueDateHelp">
        <source>The day by which it should be done.</source>
        <translation>Le jour où la chose doit être faite.</translation>
    </message>
    <message id="add.dueQuestion">
        <source>By when?</source>
        <translation>Pour quand ?</translation>
    </message>
    <message id="add.every">
        <source>Every</source>
        <translation>Tous les</translation>
    </message>
    <message id="add.filterAll">
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message id="add.forMe">
        <source>Me</source>
        <translation>Moi</translation>
    </message>
    <message id="add.forWhomPlaceholder">
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message id="add.forWhomQuestion">
        <source>For whom?</source>
        <translation>Pour qui ?</translation>
    </message>
    <message id="add.howOften">
        <source>How often?</source>
        <translation>À quelle fréquence ?</translation>
    </message>
    <message id="add.intro">
        <source>Pick a template or describe the thing in one sentence.</source>
        <translation>Choisissez un modèle ou décrivez la chose en une phrase.</translation>
    </message>
    <message id="add.kindMenu">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="add.newContact">
        <source>New contact…</source>
        <translation>Nouveau contact…</translation>
    </message>
    <message id="add.newContactGroup">
        <source>Add to the group %1</source>
        <translation>Ajouter au groupe %1</translation>
    </message>
    <message id="add.newTitle">
        <source>New thing to follow</source>
        <translation>Nouvelle chose à suivre</translation>
    </message>
    <message id="add.noMatch">
        <source>Nothing matches “%1”.</source>
        <translation>Rien ne correspond à « %1 ».</translation>
    </message>
    <message id="add.note">
        <source>Start from a template; everything stays editable.</source>
        <translation>Commencez par un modèle, tout reste modifiable.</translation>
    </message>
    <message id="add.noteHelp">
        <source>An address, a number, what to bring…</source>
        <translation>Une adresse, un numéro, ce qu'il faut apporter…</translation>
    </message>
    <message id="add.notePlaceholder">
        <source>Shown on the thing's card.</source>
        <translation>Visible sur la fiche de la chose.</translation>
    </message>
    <message id="add.noteQuestion">
        <source>A note?</source>
        <translation>Une note ?</translation>
    </message>
    <message id="add.other">
        <source>Something else…</source>
        <translation>Autre chose…</translation>
    </message>
    <message id="add.previewBefore">
        <source>Due by %1.</source>
        <translation>À faire avant le %1.</translation>
    </message>
    <message id="add.previewLateAppointment">
        <source>Appointment late since %1.</source>
        <translation>Rendez-vous en retard depuis le %1.</translation>
    </message>
    <message id="add.previewLateTask">
        <source>Late since %1.</source>
        <translation>En retard depuis le %1.</translation>
    </message>
    <message id="add.previewNowAppointment">
        <source>Time to book it now.</source>
        <translation>Il est temps de prendre rendez-vous.</translation>
    </message>
    <message id="add.previewNowTask">
        <source>Time to do it now.</source>
        <translation>C'est le moment de s'en occuper.</translation>
    </message>
    <message id="add.previewRemind">
        <source>Reminder from %1.</source>
        <translation>Rappel à partir du %1.</translation>
    </message>
    <message id="add.previewRemindAppointment">
        <source>Reminder to book from %1.</source>
        <translation>Rappel pour réserver à partir du %1.</translation>
    </message>
    <message id="add.recurs">
        <source>Does it come back?</source>
        <translation>Est-ce que ça revient ?</translation>
    </message>
    <message id="add.recursNo">
        <source>No, just once</source>
        <translation>Non, une seule fois</translation>
    </message>
    <message id="add.recursYes">
        <source>Yes, regularly</source>
        <translation>Oui, régulièrement</translation>
    </message>
    <message id="add.rhythmOther">
        <source>Other rhythm…</source>
        <translation>Autre rythme…</translation>
    </message>
    <message id="add.save">
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message id="add.searchPrompt">
        <source>Search the templates</source>
        <translation>Chercher un modèle</translation>
    </message>
    <message id="add.searchPromptAssist">
        <source>Search or type a sentence</source>
        <translation>Chercher ou écrire une phrase</translation>
    </message>
    <message id="add.season">
        <source>From %1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message id="add.spanMonths">
        <source>%1 months</source>
        <translation>%1 mois</translation>
    </message>
    <message id="add.spanMonths.exactlyOne">
        <source>1 month</source>
        <translation>1 mois</translation>
    </message>
    <message id="add.spanWeeks">
        <source>%1 weeks</source>
        <translation>%1 semaines</translation>
    </message>
    <message id="add.spanWeeks.exactlyOne">
        <source>1 week</source>
        <translation>1 semaine</translation>
    </message>
    <message id="add.spanYears">
        <source>%1 years</source>
        <translation>%1 ans</translation>
    </message>
    <message id="add.spanYears.exactlyOne">
        <source>1 year</source>
        <translation>1 an</translation>
    </message>
    <message id="add.title">
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message id="add.unitDays">
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message id="add.unitMonths">
        <source>months</source>
        <translation>mois</translation>
    </message>
    <message id="add.unitWeeks">
        <source>weeks</source>
        <translation>semaines</translation>
    </message>
    <message id="add.unitYears">
        <source>years</source>
        <translation>ans</translation>
    </message>
    <message id="add.validUntil">
        <source>Valid until</source>
        <translation>Valable jusqu'au</translation>
    </message>
    <message id="add.waitDays">
        <source>%1 days</source>
        <translation>%1 jours</translation>
    </message>
    <message id="add.waitDays.exactlyOne">
        <source>1 day</source>
        <translation>1 jour</translation>
    </message>
    <message id="add.waitHelp">
        <source>The usual wait between calling and the appointment.</source>
        <translation>Le délai habituel entre l'appel et le rendez-vous.</translation>
    </message>
    <message id="add.waitMonths">
        <source>%1 months</source>
        <translation>%1 mois</translation>
    </message>
    <message id="add.waitMonths.exactlyOne">
        <source>1 month</source>
        <translation>1 mois</translation>
    </message>
    <message id="add.waitQuestion">
        <source>How long is the wait for an appointment?</source>
        <translation>Combien de temps faut-il attendre un rendez-vous ?</translation>
    </message>
    <message id="add.waitWeeks">
        <source>%1 weeks</source>
        <translation>%1 semaines</translation>
    </message>
    <message id="add.waitWeeks.exactlyOne">
        <source>1 week</source>
        <translation>1 semaine</translation>
    </message>
    <message id="add.waitYear">
        <source>1 year</source>
        <translation>1 an</translation>
    </message>
    <message id="add.whatPlaceholder">
        <source>For example: dentist</source>
        <translation>Par exemple : dentiste</translation>
    </message>
    <message id="add.whatQuestion">
        <source>What?</source>
        <translation>Quoi ?</translation>
    </message>
    <message id="add.whenAsap">
        <source>As soon as possible</source>
        <translation>Dès que possible</translation>
    </message>
    <message id="add.whenBefore">
        <source>Before</source>
        <translation>Avant le</translation>
    </message>
    <message id="add.whenLastAgo">
        <source>Last time, ago</source>
        <translation>La dernière fois, il y a</translation>
    </message>
    <message id="add.whenLastOn">
        <source>Last time, on</source>
        <translation>La dernière fois, le</translation>
    </message>
    <message id="add.whenWithin">
        <source>Within</source>
        <translation>D'ici</translation>
    </message>
    <message id="agenda.busy">
        <source>Busy</source>
        <translation>Occupé</translation>
    </message>
    <message id="agenda.connectBody">
        <source>Norvalle can show your events beside what needs doing.</source>
        <translation>Norvalle peut afficher vos évènements à côté de ce qu'il faut faire.</translation>
    </message>
    <message id="agenda.connectButton">
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message id="agenda.connectTitle">
        <source>Connect your calendars</source>
        <translation>Connecter vos agendas</translation>
    </message>
    <message id="agenda.copiesWaiting">
        <source>Your changes to it are not written yet: they will be written as soon as it can be written again.</source>
        <translation>Vos modifications n'y sont pas encore écrites : elles le seront dès qu'il pourra de nouveau être écrit.</translation>
    </message>
    <message id="agenda.copiesWaiting.away">
        <source>The calendar “%1” cannot be reached: its folder is missing or empty (%2). Connect the drive or the network share that holds it: its appointments are written as soon as it is back.</source>
        <translation>L'agenda « %1 » est injoignable : son dossier est absent ou vide (%2). Branchez le disque ou le partage réseau qui le contient : ses rendez-vous y seront écrits dès son retour.</translation>
    </message>
    <message id="agenda.copiesWaiting.failed">
        <source>Norvalle could not write in the calendar “%1” (folder %2). Check the disk and the folder.</source>
        <translation>Norvalle n'a pas pu écrire dans l'agenda « %1 » (dossier %2). Vérifiez le disque et le dossier.</translation>
    </message>
    <message id="agenda.copiesWaiting.diskFull">
        <source>The disk that holds the calendar “%1” (folder %2) is full. Free some space on it.</source>
        <translation>Le disque qui contient l'agenda « %1 » (dossier %2) est plein. Libérez de la place sur ce disque.</translation>
    </message>
    <message id="agenda.copiesWaiting.quotaFull">
        <source>Your quota on the disk that holds the calendar “%1” (folder %2) is used up. Free some space on it.</source>
        <translation>Votre quota sur le disque qui contient l'agenda « %1 » (dossier %2) est épuisé. Libérez de la place sur ce disque.</translation>
    </message>
    <message id="agenda.copiesWaiting.readOnlyDevice">
        <source>The disk that holds the calendar “%1” (folder %2) is read-only. Make it writable.</source>
        <translation>Le disque qui contient l'agenda « %1 » (dossier %2) est en lecture seule. Rendez-le accessible en écriture.</translation>
    </message>
    <message id="agenda.copiesWaiting.inputOutputError">
        <source>The disk that holds the calendar “%1” (folder %2) reports read or write errors. Check the disk.</source>
        <translation>Le disque qui contient l'agenda « %1 » (dossier %2) signale des erreurs de lecture ou d'écriture. Vérifiez le disque.</translation>
    </message>
    <message id="agenda.copiesWaiting.folderNotWritable">
        <source>Norvalle cannot write in the folder of the calendar “%1” (%2). Make the folder writable for your account.</source>
        <translation>Norvalle ne peut pas écrire dans le dossier de l'agenda « %1 » (%2). Rendez ce dossier accessible en écriture pour votre compte.</translation>
    </message>
    <message id="agenda.copiesWaiting.gone">
        <source>The calendar “%1” is no longer there (its folder was %2). Its appointments wait until it is back; to write them elsewhere, choose another main calendar in Settings → Agenda → Main calendar.</source>
        <translation>L'agenda « %1 » n'est plus là (son dossier était %2). Ses rendez-vous attendent son retour ; pour les écrire ailleurs, choisissez un autre agenda principal dans Réglages → Agenda → Agenda principal.</translation>
    </message>
    <message id="agenda.demoNote">
        <source>Meanwhile, here is a sample week.</source>
        <translation>En attendant, voici une semaine d'exemple.</translation>
    </message>
    <message id="agenda.denied">
        <source>Calendar access was refused.</source>
        <translation>L'accès aux agendas a été refusé.</translation>
    </message>
    <message id="agenda.firstCalendar">
        <source>Personal</source>
        <translation>Personnel</translation>
    </message>
    <message id="agenda.floatingLane">
        <source>Ongoing</source>
        <translation>En cours</translation>
    </message>
    <message id="agenda.floatingLaneFold">
        <source>Fold</source>
        <translation>Replier</translation>
    </message>
    <message id="agenda.floatingLaneUnfold">
        <source>Unfold</source>
        <translation>Déplier</translation>
    </message>
    <message id="agenda.floatingLateMark">
        <source>Late since before this period</source>
        <translation>En retard depuis avant cette période</translation>
    </message>
    <message id="agenda.floatingOpenMark">
        <source>Started before this period</source>
        <translation>Commencé avant cette période</translation>
    </message>
    <message id="agenda.loading">
        <source>Reading your calendars…</source>
        <translation>Lecture de vos agendas…</translation>
    </message>
    <message id="agenda.loadingHelp">
        <source>This period's events show as soon as they are read.</source>
        <translation>Les événements de cette période s'affichent dès leur lecture.</translation>
    </message>
    <message id="agenda.modeDay">
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message id="agenda.modeMonth">
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message id="agenda.modeWeek">
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message id="agenda.modeYear">
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message id="agenda.more">
        <source>%1 more</source>
        <translation>%1 de plus</translation>
    </message>
    <message id="agenda.moreCompact">
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message id="agenda.moreFloating">
        <source>%1 more</source>
        <translation>%1 de plus</translation>
    </message>
    <message id="agenda.moreFloating.exactlyOne">
        <source>1 more</source>
        <translation>1 de plus</translation>
    </message>
    <message id="agenda.openSettings">
        <source>Open settings</source>
        <translation>Ouvrir les réglages</translation>
    </message>
    <message id="agenda.phrase.both">
        <source>%1 and %2.</source>
        <translation>%1 et %2.</translation>
    </message>
    <message id="agenda.phrase.late">
        <source>%1 late</source>
        <translation>%1 en retard</translation>
    </message>
    <message id="agenda.phrase.late.exactlyOne">
        <source>1 late</source>
        <translation>1 en retard</translation>
    </message>
    <message id="agenda.phrase.next">
        <source>Next: %1, %2.</source>
        <translation>À placer ensuite : %1, %2.</translation>
    </message>
    <message id="agenda.phrase.none">
        <source>Nothing to place.</source>
        <translation>Rien à placer.</translation>
    </message>
    <message id="agenda.phrase.toPlace">
        <source>%1 things to place</source>
        <translation>%1 choses à placer</translation>
    </message>
    <message id="agenda.phrase.toPlace.exactlyOne">
        <source>1 thing to place</source>
        <translation>1 chose à placer</translation>
    </message>
    <message id="agenda.today">
        <source>Today</source>
        <translation>Aujourd'hui</translation>
    </message>
    <message id="agenda.weekNumber">
        <source>Week %1</source>
        <translation>Semaine %1</translation>
    </message>
    <message id="agenda.weekRange">
        <source>%1 to %2</source>
        <translation>du %1 au %2</translation>
    </message>
    <message id="alreadyDone.date">
        <source>Done on</source>
        <translation>Fait le</translation>
    </message>
    <message id="alreadyDone.title">
        <source>When did you do it?</source>
        <translation>Quand l'avez-vous fait ?</translation>
    </message>
    <message id="app.name">
        <source>Norvalle</source>
        <translation>Norvalle</translation>
    </message>
    <message id="app.wordmarkLead">
        <source>Nor</source>
        <translation>Nor</translation>
    </message>
    <message id="app.wordmarkTail">
        <source>valle</source>
        <translation>valle</translation>
    </message>
    <message id="backup.account">
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message id="backup.activate">
        <source>Turn on backup</source>
        <translation>Activer la sauvegarde</translation>
    </message>
    <message id="backup.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="backup.code.field">
        <source>Code received</source>
        <translation>Code reçu</translation>
    </message>
    <message id="backup.code.otherAddress">
        <source>Use another address</source>
        <translation>Changer d'adresse</translation>
    </message>
    <message id="backup.code.resend">
        <source>Send the code again</source>
        <translation>Renvoyer le code</translation>
    </message>
    <message id="backup.code.sent">
        <source>A code was sent to %1. It stays valid for %2 minutes.</source>
        <translation>Un code a été envoyé à %1. Il reste valable %2 minutes.</translation>
    </message>
    <message id="backup.code.spam">
        <source>Nothing yet? Look in your spam folder.</source>
        <translation>Rien reçu ? Regardez dans les courriers indésirables.</translation>
    </message>
    <message id="backup.code.verify">
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message id="backup.deleteAccount.scheduled">
        <source>Your account will be deleted on %1.</source>
        <translation>Votre compte sera supprimé le %1.</translation>
    </message>
    <message id="backup.deleteAccount.wrongPassword">
        <source>Wrong password.</source>
        <translation>Mot de passe incorrect.</translation>
    </message>
    <message id="backup.devices.lastSync">
        <source>Last synchronised %1</source>
        <translation>Dernière synchronisation %1</translation>
    </message>
    <message id="backup.devices.never">
        <source>Never synchronised</source>
        <translation>Jamais synchronisé</translation>
    </message>
    <message id="backup.devices.remove">
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message id="backup.devices.removeConfirm">
        <source>Remove the device</source>
        <translation>Retirer l'appareil</translation>
    </message>
    <message id="backup.devices.removeMessage">
        <source>This device will no longer receive your data. It can join the account again by signing in.</source>
        <translation>Cet appareil ne recevra plus vos données. Il pourra rejoindre le compte plus tard en se reconnectant.</translation>
    </message>
    <message id="backup.devices.removeTitle">
        <source>Remove “%1”?</source>
        <translation>Retirer « %1 » ?</translation>
    </message>
    <message id="backup.devices.thisDevice">
        <source>This device</source>
        <translation>Cet appareil</translation>
    </message>
    <message id="backup.devices.unavailable">
        <source>The device list is unavailable at the moment.</source>
        <translation>La liste des appareils est indisponible pour le moment.</translation>
    </message>
    <message id="backup.disable">
        <source>Turn off…</source>
        <translation>Désactiver…</translation>
    </message>
    <message id="backup.disable.confirm">
        <source>Turn off and keep my data here</source>
        <translation>Désactiver et garder mes données ici</translation>
    </message>
    <message id="backup.disable.erase">
        <source>Turn off and erase this device</source>
        <translation>Désactiver et effacer cet appareil</translation>
    </message>
    <message id="backup.disable.message">
        <source>Your data stays in the backup. You can keep it on this device too, or erase it here.</source>
        <translation>Vos données restent dans la sauvegarde. Vous pouvez les garder aussi sur cet appareil ou les en effacer.</translation>
    </message>
    <message id="backup.disable.title">
        <source>Turn off backup?</source>
        <translation>Désactiver la sauvegarde ?</translation>
    </message>
    <message id="backup.email.field">
        <source>Email address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message id="backup.email.send">
        <source>Send me a code</source>
        <translation>Recevoir un code</translation>
    </message>
    <message id="backup.email.title">
        <source>Your email address</source>
        <translation>Votre adresse e-mail</translation>
    </message>
    <message id="backup.erase.confirm">
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message id="backup.erase.failed">
        <source>The data on this device could not be erased: it is still on this device.</source>
        <translation>Les données de cet appareil n'ont pas pu être effacées : elles sont toujours sur cet appareil.</translation>
    </message>
    <message id="backup.erase.title">
        <source>Erase the data on this device?</source>
        <translation>Effacer les données de cet appareil ?</translation>
    </message>
    <message id="backup.erase.unsent">
        <source>Some changes could not be sent and will be lost.</source>
        <translation>Certaines modifications n'ont pas pu être envoyées et seront perdues.</translation>
    </message>
    <message id="backup.eraseSafe.confirm">
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message id="backup.eraseSafe.message">
        <source>Everything is backed up. Your data stays in your account.</source>
        <translation>Tout est sauvegardé. Vos données resteront dans votre compte.</translation>
    </message>
    <message id="backup.eraseSafe.title">
        <source>Erase the data on this device?</source>
        <translation>Effacer les données de cet appareil ?</translation>
    </message>
    <message id="backup.error.accountExists">
        <source>An account already exists with this address.</source>
        <translation>Un compte existe déjà avec cette adresse.</translation>
    </message>
    <message id="backup.error.badAddress">
        <source>This email address is not valid.</source>
        <translation>Cette adresse e-mail n'est pas valable.</translation>
    </message>
    <message id="backup.error.codeAttempts">
        <source>Too many attempts. Ask for a new code.</source>
        <translation>Trop d'essais. Demandez un nouveau code.</translation>
    </message>
    <message id="backup.error.codeExpired">
        <source>This code has expired: it is only valid for %1 minutes.</source>
        <translation>Ce code a expiré : il n'est valable que %1 minutes.</translation>
    </message>
    <message id="backup.error.codeInvalid">
        <source>This code is not right.</source>
        <translation>Ce code n'est pas le bon.</translation>
    </message>
    <message id="backup.error.credentialsInvalid">
        <source>Wrong address or password.</source>
        <translation>Adresse ou mot de passe incorrect.</translation>
    </message>
    <message id="backup.error.keychain">
        <source>Your sign-in could not be kept in the system keyring. Unlock the keyring and try again.</source>
        <translation>Votre connexion n'a pas pu être gardée dans le trousseau du système. Déverrouillez le trousseau et réessayez.</translation>
    </message>
    <message id="backup.error.network">
        <source>Cannot reach the service. Check the connection.</source>
        <translation>Impossible de joindre le service. Vérifiez la connexion.</translation>
    </message>
    <message id="backup.error.passwordInvalid">
        <source>The password must be %1 to %2 characters long.</source>
        <translation>Le mot de passe doit compter de %1 à %2 caractères.</translation>
    </message>
    <message id="backup.error.rateLimited">
        <source>Too many requests. Try again in a moment.</source>
        <translation>Trop de demandes. Réessayez dans un moment.</translation>
    </message>
    <message id="backup.error.server">
        <source>The service ran into a problem. Try again later.</source>
        <translation>Le service a rencontré un problème. Réessayez plus tard.</translation>
    </message>
    <message id="backup.error.signupInvalid">
        <source>The sign-up has expired. Please start again.</source>
        <translation>L'inscription a expiré. Recommencez depuis le début.</translation>
    </message>
    <message id="backup.intro">
        <source>Backup keeps a copy of your book in your account and shares it between your devices.</source>
        <translation>La sauvegarde garde une copie de votre carnet dans votre compte et la partage entre vos appareils.</translation>
    </message>
    <message id="backup.login.forgot">
        <source>Forgot your password?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message id="backup.login.intro">
        <source>Sign in to your backup account.</source>
        <translation>Connectez-vous à votre compte de sauvegarde.</translation>
    </message>
    <message id="backup.login.noAccount">
        <source>No account yet?</source>
        <translation>Pas encore de compte ?</translation>
    </message>
    <message id="backup.login.password">
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="backup.login.submit">
        <source>Sign in</source>
        <translation>Se connecter</translation>
    </message>
    <message id="backup.manageAccount">
        <source>Manage account</source>
        <translation>Gérer le compte</translation>
    </message>
    <message id="backup.manageAccountHelp">
        <source>Changing your password or deleting the account is done on the account site.</source>
        <translation>Changer de mot de passe ou supprimer le compte se fait sur le site du compte.</translation>
    </message>
    <message id="backup.manageAccountHelpSite">
        <source>The site opens in your browser.</source>
        <translation>Le site s'ouvre dans votre navigateur.</translation>
    </message>
    <message id="backup.massDeletion.contacts">
        <source>%1 contacts</source>
        <translation>%1 contacts</translation>
    </message>
    <message id="backup.massDeletion.contacts.exactlyOne">
        <source>1 contact</source>
        <translation>1 contact</translation>
    </message>
    <message id="backup.massDeletion.events">
        <source>%1 events</source>
        <translation>%1 évènements</translation>
    </message>
    <message id="backup.massDeletion.events.exactlyOne">
        <source>1 event</source>
        <translation>1 évènement</translation>
    </message>
    <message id="backup.massDeletion.message">
        <source>You are about to delete %1 from the backup. Is that intended?</source>
        <translation>Vous êtes sur le point de supprimer %1 de la sauvegarde. Est-ce bien voulu ?</translation>
    </message>
    <message id="backup.massDeletion.others">
        <source>%1 other items</source>
        <translation>%1 autres éléments</translation>
    </message>
    <message id="backup.massDeletion.others.exactlyOne">
        <source>1 other item</source>
        <translation>1 autre élément</translation>
    </message>
    <message id="backup.massDeletion.putBack">
        <source>Put everything back</source>
        <translation>Tout remettre</translation>
    </message>
    <message id="backup.massDeletion.send">
        <source>Delete anyway</source>
        <translation>Supprimer quand même</translation>
    </message>
    <message id="backup.massDeletion.things">
        <source>%1 things</source>
        <translation>%1 choses</translation>
    </message>
    <message id="backup.massDeletion.things.exactlyOne">
        <source>1 thing</source>
        <translation>1 chose</translation>
    </message>
    <message id="backup.massDeletion.title">
        <source>Many deletions</source>
        <translation>Beaucoup de suppressions</translation>
    </message>
    <message id="backup.newsConsent">
        <source>Receive news about Norvalle</source>
        <translation>Recevoir les nouvelles de Norvalle</translation>
    </message>
    <message id="backup.newsConsentHelp">
        <source>A few emails a year at most. Unsubscribe in one click.</source>
        <translation>Quelques e-mails par an au plus. Désinscription en un clic.</translation>
    </message>
    <message id="backup.offer.accept">
        <source>Turn on backup</source>
        <translation>Activer la sauvegarde</translation>
    </message>
    <message id="backup.offer.decline">
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message id="backup.offer.declineForGood">
        <source>Don't ask again</source>
        <translation>Ne plus proposer</translation>
    </message>
    <message id="backup.offer.text">
        <source>Your book exists only on this device. A backup protects it and brings it to your other devices.</source>
        <translation>Votre carnet n'existe que sur cet appareil. Une sauvegarde le protège et le retrouve sur vos autres appareils.</translation>
    </message>
    <message id="backup.offer.title">
        <source>Back up your book?</source>
        <translation>Sauvegarder votre carnet ?</translation>
    </message>
    <message id="backup.otherAccount.empty">
        <source>Start from that account's data</source>
        <translation>Repartir des données de ce compte</translation>
    </message>
    <message id="backup.otherAccount.keep">
        <source>Keep my book</source>
        <translation>Garder mon carnet</translation>
    </message>
    <message id="backup.otherAccount.message">
        <source>This book was backed up in the account %1. You are now signing in to %2.</source>
        <translation>Ce carnet était sauvegardé dans le compte %1. Vous vous connectez maintenant à %2.</translation>
    </message>
    <message id="backup.otherAccount.title">
        <source>Another account</source>
        <translation>Un autre compte</translation>
    </message>
    <message id="backup.password.chooseIntro">
        <source>Choose a password for %1: at least %2 characters.</source>
        <translation>Choisissez un mot de passe pour %1 : au moins %2 caractères.</translation>
    </message>
    <message id="backup.password.chooseTitle">
        <source>Choose a password</source>
        <translation>Choisir un mot de passe</translation>
    </message>
    <message id="backup.password.create">
        <source>Create the account</source>
        <translation>Créer le compte</translation>
    </message>
    <message id="backup.password.existingIntro">
        <source>Enter the password of the account %1.</source>
        <translation>Saisissez le mot de passe du compte %1.</translation>
    </message>
    <message id="backup.password.existingTitle">
        <source>Your password</source>
        <translation>Votre mot de passe</translation>
    </message>
    <message id="backup.privacy">
        <source>Your data travels over an encrypted connection and is used only for you. The service stores it without further encryption.</source>
        <translation>Vos données passent par une connexion chiffrée et ne servent qu'à vous. Le service les garde sans autre chiffrement.</translation>
    </message>
    <message id="backup.reconnect">
        <source>Reconnect</source>
        <translation>Se reconnecter</translation>
    </message>
    <message id="backup.recovery.reminder">
        <source>Reconnect to the backup</source>
        <translation>Se reconnecter à la sauvegarde</translation>
    </message>
    <message id="backup.recovery.reminderBefore">
        <source>Check the Norvalle backup</source>
        <translation>Vérifier la sauvegarde de Norvalle</translation>
    </message>
    <message id="backup.returning">
        <source>Bring back my book</source>
        <translation>Retrouver mon carnet</translation>
    </message>
    <message id="backup.returningText">
        <source>Sign in to bring back the things you follow.</source>
        <translation>Connectez-vous pour retrouver vos choses à suivre.</translation>
    </message>
    <message id="backup.returningTitle">
        <source>Used Norvalle before?</source>
        <translation>Déjà utilisé Norvalle ?</translation>
    </message>
    <message id="backup.signin.confirmJoin">
        <source>Join the account</source>
        <translation>Rejoindre le compte</translation>
    </message>
    <message id="backup.signin.confirmMessage">
        <source>This code signs this device in to the account %1. Its backup will be synced with this device.</source>
        <translation>Ce code connecte cet appareil au compte %1. Sa sauvegarde sera synchronisée avec cet appareil.</translation>
    </message>
    <message id="backup.signin.confirmTitle">
        <source>Join this account?</source>
        <translation>Rejoindre ce compte ?</translation>
    </message>
    <message id="backup.signin.email">
        <source>Sign in with email and password</source>
        <translation>Se connecter avec e-mail et mot de passe</translation>
    </message>
    <message id="backup.signin.errorExpired">
        <source>This code has expired: it is only valid for %1 minutes.</source>
        <translation>Ce code a expiré : il n'est valable que %1 minutes.</translation>
    </message>
    <message id="backup.signin.errorInvalid">
        <source>This code is not valid.</source>
        <translation>Ce code n'est pas valable.</translation>
    </message>
    <message id="backup.signin.field">
        <source>Sign-in code</source>
        <translation>Code de connexion</translation>
    </message>
    <message id="backup.signin.intro">
        <source>Enter the code shown on your other device.</source>
        <translation>Saisissez le code affiché sur votre autre appareil.</translation>
    </message>
    <message id="backup.signin.open">
        <source>Sign in with a code</source>
        <translation>Se connecter avec un code</translation>
    </message>
    <message id="backup.signin.verify">
        <source>Sign in</source>
        <translation>Se connecter</translation>
    </message>
    <message id="backup.signup.intro">
        <source>Create an account to back up your book.</source>
        <translation>Créez un compte pour sauvegarder votre carnet.</translation>
    </message>
    <message id="backup.signup.open">
        <source>Create an account</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="backup.signup.title">
        <source>New account</source>
        <translation>Nouveau compte</translation>
    </message>
    <message id="backup.status.done">
        <source>Backed up %1.</source>
        <translation>Sauvegardé %1.</translation>
    </message>
    <message id="backup.status.first">
        <source>First backup in progress…</source>
        <translation>Première sauvegarde en cours…</translation>
    </message>
    <message id="backup.status.help">
        <source>Backup runs by itself after every change.</source>
        <translation>La sauvegarde se fait toute seule après chaque modification.</translation>
    </message>
    <message id="backup.status.justNow">
        <source>Backed up just now.</source>
        <translation>Sauvegardé à l'instant.</translation>
    </message>
    <message id="backup.status.otherDevice">
        <source>On another device, sign in to the same account to get your book.</source>
        <translation>Sur un autre appareil, connectez-vous au même compte pour retrouver votre carnet.</translation>
    </message>
    <message id="backup.status.pausedTitle">
        <source>Backup paused</source>
        <translation>Sauvegarde en pause</translation>
    </message>
    <message id="backup.status.syncing">
        <source>Synchronising…</source>
        <translation>Synchronisation…</translation>
    </message>
    <message id="backup.status.title">
        <source>Backup on</source>
        <translation>Sauvegarde active</translation>
    </message>
    <message id="backup.status.update">
        <source>An update is needed: install the latest version of Norvalle with your package manager.</source>
        <translation>Une mise à jour est nécessaire : installez la dernière version de Norvalle avec votre gestionnaire de paquets.</translation>
    </message>
    <message id="backup.stopped.accountDeleted">
        <source>The account was deleted.</source>
        <translation>Le compte a été supprimé.</translation>
    </message>
    <message id="backup.stopped.deviceRemoved">
        <source>This device was removed from the account.</source>
        <translation>Cet appareil a été retiré du compte.</translation>
    </message>
    <message id="backup.stopped.newDevice">
        <source>This book comes from another device. Sign in again to go on.</source>
        <translation>Ce carnet vient d'un autre appareil. Reconnectez-vous pour continuer.</translation>
    </message>
    <message id="backup.stopped.signedOut">
        <source>You were signed out.</source>
        <translation>Vous avez été déconnecté.</translation>
    </message>
    <message id="backup.wizard.step">
        <source>Step %1 of %2</source>
        <translation>Étape %1 sur %2</translation>
    </message>
    <message id="backup.wizard.title">
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message id="block.booked">
        <source>Appointment</source>
        <translation>Rendez-vous</translation>
    </message>
    <message id="block.done">
        <source>Done</source>
        <translation>Fait</translation>
    </message>
    <message id="block.ended">
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message id="block.moment">
        <source>Time for it</source>
        <translation>C'est le moment</translation>
    </message>
    <message id="block.planned">
        <source>Planned</source>
        <translation>Prévu</translation>
    </message>
    <message id="book.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="book.date">
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message id="book.place">
        <source>Place</source>
        <translation>Lieu</translation>
    </message>
    <message id="book.save">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="book.time">
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message id="book.title">
        <source>Appointment booked</source>
        <translation>Rendez-vous pris</translation>
    </message>
    <message id="bookmark.add">
        <source>Bookmark</source>
        <translation>Marquer</translation>
    </message>
    <message id="bookmark.marked">
        <source>Bookmarked</source>
        <translation>Marqué</translation>
    </message>
    <message id="bookmark.remove">
        <source>Remove bookmark</source>
        <translation>Retirer le marque-page</translation>
    </message>
    <message id="brand.guidePath">
        <source>/en/guide</source>
        <translation>/guide</translation>
    </message>
    <message id="brand.homePath">
        <source>/en/</source>
        <translation>/</translation>
    </message>
    <message id="brand.lanternsmithUrl">
        <source>https://www.lanternsmith.example/en/</source>
        <translation>https://www.lanternsmith.example/</translation>
    </message>
    <message id="card.book">
        <source>Enter the appointment</source>
        <translation>Noter le rendez-vous</translation>
    </message>
    <message id="card.call">
        <source>To call</source>
        <translation>À appeler</translation>
    </message>
    <message id="card.callBy">
        <source>Call by %1 (%2)</source>
        <translation>Appeler avant le %1 (%2)</translation>
    </message>
    <message id="card.callByTomorrow">
        <source>Call by tomorrow, %1</source>
        <translation>Appeler avant demain, %1</translation>
    </message>
    <message id="card.callNow">
        <source>Call now</source>
        <translation>Appeler maintenant</translation>
    </message>
    <message id="card.callToday">
        <source>Call today</source>
        <translation>Appeler aujourd'hui</translation>
    </message>
    <message id="card.callWhyNow">
        <source>With a wait of about %1, call now for an appointment before %2.</source>
        <translation>Avec environ %1 d'attente, il faut appeler maintenant pour un rendez-vous avant le %2.</translation>
    </message>
    <message id="card.callWhyWait">
        <source>Expect a wait of about %1 for an appointment.</source>
        <translation>Il faut compter environ %1 d'attente pour un rendez-vous.</translation>
    </message>
    <message id="card.chooseDay">
        <source>Choose a day</source>
        <translation>Choisir un jour</translation>
    </message>
    <message id="card.chooseDayAt">
        <source>Choose %1</source>
        <translation>Choisir %1</translation>
    </message>
    <message id="card.chooseDayHint">
        <source>Pick a day, then a time if you like.</source>
        <translation>Choisissez un jour, puis une heure si vous le souhaitez.</translation>
    </message>
    <message id="card.chooseDayTitle">
        <source>Which day?</source>
        <translation>Quel jour ?</translation>
    </message>
    <message id="card.daysLeft">
        <source>%1 days left</source>
        <translation>encore %1 jours</translation>
    </message>
    <message id="card.deadline">
        <source>By %1 (%2)</source>
        <translation>Avant le %1 (%2)</translation>
    </message>
    <message id="card.deadlinePassed">
        <source>Was due by %1</source>
        <translation>Était à faire avant le %1</translation>
    </message>
    <message id="card.deadlineToday">
        <source>Due today</source>
        <translation>À faire aujourd'hui</translation>
    </message>
    <message id="card.deadlineTomorrow">
        <source>Due by tomorrow, %1</source>
        <translation>À faire avant demain, %1</translation>
    </message>
    <message id="card.dragLabel">
        <source>Drag to the agenda</source>
        <translation>Glisser vers l'agenda</translation>
    </message>
    <message id="card.dragLabelMove">
        <source>Drag to move</source>
        <translation>Glisser pour déplacer</translation>
    </message>
    <message id="card.foldCallBy">
        <source>Call by %1</source>
        <translation>Appeler avant le %1</translation>
    </message>
    <message id="card.foldCallNow">
        <source>Call now</source>
        <translation>Appeler maintenant</translation>
    </message>
    <message id="card.foldCallToday">
        <source>Call today</source>
        <translation>Appeler aujourd'hui</translation>
    </message>
    <message id="card.foldDoBy">
        <source>Do by %1</source>
        <translation>À faire avant le %1</translation>
    </message>
    <message id="card.foldDoToday">
        <source>Do today</source>
        <translation>À faire aujourd'hui</translation>
    </message>
    <message id="card.lastDone">
        <source>Last done: %1</source>
        <translation>Dernière fois : %1</translation>
    </message>
    <message id="card.note">
        <source>Note: %1</source>
        <translation>Note : %1</translation>
    </message>
    <message id="category.car">
        <source>Car</source>
        <translation>Voiture</translation>
    </message>
    <message id="category.family">
        <source>Family</source>
        <translation>Famille</translation>
    </message>
    <message id="category.health">
        <source>Health</source>
        <translation>Santé</translation>
    </message>
    <message id="category.home">
        <source>Home</source>
        <translation>Maison</translation>
    </message>
    <message id="category.other">
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message id="category.papers">
        <source>Papers</source>
        <translation>Papiers</translation>
    </message>
    <message id="complete.confirmMessage">
        <source>Done %1?</source>
        <translation>Fait %1 ?</translation>
    </message>
    <message id="complete.confirmTitle">
        <source>Mark “%1” as done?</source>
        <translation>Marquer « %1 » comme fait ?</translation>
    </message>
    <message id="contact.delete">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="contact.deleteConfirm">
        <source>Delete %1?</source>
        <translation>Supprimer %1 ?</translation>
    </message>
    <message id="contact.deleteMessage">
        <source>Their %1 things will be deleted too.</source>
        <translation>Ses %1 choses à suivre seront supprimées aussi.</translation>
    </message>
    <message id="contact.deleteMessage.exactlyOne">
        <source>Their one thing will be deleted too.</source>
        <translation>Sa chose à suivre sera supprimée aussi.</translation>
    </message>
    <message id="contact.deleteMessageNone">
        <source>No thing is linked to this contact.</source>
        <translation>Aucune chose à suivre n'est liée à ce contact.</translation>
    </message>
    <message id="contact.editTitle">
        <source>Edit contact</source>
        <translation>Modifier le contact</translation>
    </message>
    <message id="contact.firstName">
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message id="contact.groups">
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message id="contact.lastName">
        <source>Last name</source>
        <translation>Nom</translation>
    </message>
    <message id="contact.location">
        <source>Town</source>
        <translation>Ville</translation>
    </message>
    <message id="contact.locationPlaceholder">
        <source>Where this person lives</source>
        <translation>Où habite cette personne</translation>
    </message>
    <message id="contact.newTitle">
        <source>New contact</source>
        <translation>Nouveau contact</translation>
    </message>
    <message id="contact.reminders">
        <source>Reminders</source>
        <translation>Rappels</translation>
    </message>
    <message id="contact.remindersDigest">
        <source>In the digest</source>
        <translation>Dans le résumé</translation>
    </message>
    <message id="contact.remindersIndividual">
        <source>One by one</source>
        <translation>Un par un</translation>
    </message>
    <message id="contact.remindersOff">
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message id="contacts.add">
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message id="contacts.addFor">
        <source>Add a thing for %1</source>
        <translation>Ajouter une chose pour %1</translation>
    </message>
    <message id="contacts.addThing">
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message id="contacts.all">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="contacts.emptyBody">
        <source>Add the people whose appointments you follow.</source>
        <translation>Ajoutez les proches dont vous suivez les rendez-vous.</translation>
    </message>
    <message id="contacts.more">
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message id="contacts.more.exactlyOne">
        <source>and 1 more</source>
        <translation>et 1 autre</translation>
    </message>
    <message id="contacts.noThing">
        <source>Nothing to follow yet.</source>
        <translation>Rien à suivre pour l'instant.</translation>
    </message>
    <message id="contacts.subtitle">
        <source>The people you follow things for.</source>
        <translation>Les personnes pour qui vous suivez des choses.</translation>
    </message>
    <message id="contacts.title">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="date.formatDay">
        <source>d</source>
        <translation>j</translation>
    </message>
    <message id="date.formatDayPeriod">
        <source>AM/PM</source>
        <translation>AM/PM</translation>
    </message>
    <message id="date.formatHour">
        <source>h</source>
        <translation>h</translation>
    </message>
    <message id="date.formatMinute">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="date.formatMonth">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="date.formatYear">
        <source>y</source>
        <translation>a</translation>
    </message>
    <message id="date.typedNotADate">
        <source>Not a date. Type it as %1.</source>
        <translation>Ce n'est pas une date. Écrivez-la sous la forme %1.</translation>
    </message>
    <message id="date.typedTooEarly">
        <source>Earliest possible: %1.</source>
        <translation>Au plus tôt : %1.</translation>
    </message>
    <message id="date.typedTooLate">
        <source>Latest possible: %1.</source>
        <translation>Au plus tard : %1.</translation>
    </message>
    <message id="detail.forWhom">
        <source>For %1</source>
        <translation>Pour %1</translation>
    </message>
    <message id="done.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="done.confirm">
        <source>Done</source>
        <translation>C'est fait</translation>
    </message>
    <message id="done.confirmMessage">
        <source>“%1” will be marked as done on %2.</source>
        <translation>« %1 » sera noté comme fait le %2.</translation>
    </message>
    <message id="done.confirmTitle">
        <source>Done?</source>
        <translation>C'est fait ?</translation>
    </message>
    <message id="drag.needsTimeGrid">
        <source>Switch to the day or week view to place “%1” at a time.</source>
        <translation>Passez en vue jour ou semaine pour placer « %1 » à une heure.</translation>
    </message>
    <message id="drag.nothingToPlace">
        <source>“%1” has nothing to place for now.</source>
        <translation>« %1 » n'a rien à placer pour l'instant.</translation>
    </message>
    <message id="drop.ask.bookConfirm">
        <source>Enter the appointment</source>
        <translation>Noter le rendez-vous</translation>
    </message>
    <message id="drop.ask.bookMessage">
        <source>Appointment %1.</source>
        <translation>Rendez-vous %1.</translation>
    </message>
    <message id="drop.ask.bookTitle">
        <source>Appointment booked for “%1”?</source>
        <translation>Rendez-vous pris pour « %1 » ?</translation>
    </message>
    <message id="drop.ask.next">
        <source>It comes back in %1.</source>
        <translation>Il reviendra en %1.</translation>
    </message>
    <message id="drop.ask.nextDay">
        <source>It comes back on %1.</source>
        <translation>Il reviendra le %1.</translation>
    </message>
    <message id="drop.ask.once">
        <source>It will not come back afterwards.</source>
        <translation>Il ne reviendra pas ensuite.</translation>
    </message>
    <message id="drop.ask.planConfirm">
        <source>Plan it</source>
        <translation>Prévoir</translation>
    </message>
    <message id="drop.ask.planMessage">
        <source>Planned %1.</source>
        <translation>Prévu %1.</translation>
    </message>
    <message id="drop.ask.planTitle">
        <source>Plan “%1”?</source>
        <translation>Prévoir « %1 » ?</translation>
    </message>
    <message id="drop.ask.then">
        <source>Then in %1.</source>
        <translation>Ensuite en %1.</translation>
    </message>
    <message id="drop.ask.thenDay">
        <source>Then on %1.</source>
        <translation>Ensuite le %1.</translation>
    </message>
    <message id="drop.book">
        <source>Appointment</source>
        <translation>Rendez-vous</translation>
    </message>
    <message id="drop.complete">
        <source>Done</source>
        <translation>Fait</translation>
    </message>
    <message id="drop.done">
        <source>Done that day</source>
        <translation>Fait ce jour-là</translation>
    </message>
    <message id="drop.plan">
        <source>Plan</source>
        <translation>Prévoir</translation>
    </message>
    <message id="drop.replan">
        <source>Plan again</source>
        <translation>Prévoir à nouveau</translation>
    </message>
    <message id="drop.reschedule">
        <source>Move the appointment</source>
        <translation>Déplacer le rendez-vous</translation>
    </message>
    <message id="drop.when">
        <source>%1 at %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message id="edit.delete">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="edit.deleteConfirm">
        <source>Delete “%1”?</source>
        <translation>Supprimer « %1 » ?</translation>
    </message>
    <message id="edit.deleteDoneHint">
        <source>To remove “%1” from the history, open %2.</source>
        <translation>Pour effacer « %1 » de l'historique, ouvrez %2.</translation>
    </message>
    <message id="edit.deleteMessage">
        <source>The thing and all its history will be deleted.</source>
        <translation>La chose et tout son historique seront supprimés.</translation>
    </message>
    <message id="edit.deleteThingHint">
        <source>To delete “%1”, open %2, then %3.</source>
        <translation>Pour supprimer « %1 », ouvrez %2 puis %3.</translation>
    </message>
    <message id="edit.lastTimeHelp">
        <source>Next times, use “%1” on the card.</source>
        <translation>Les fois suivantes, utilisez « %1 » sur la fiche.</translation>
    </message>
    <message id="edit.lastTimeQuestion">
        <source>When did you last do it?</source>
        <translation>Quand l'avez-vous fait la dernière fois ?</translation>
    </message>
    <message id="edit.menu">
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message id="edit.save">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="edit.saved">
        <source>“%1” saved.</source>
        <translation>« %1 » enregistré.</translation>
    </message>
    <message id="edit.title">
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message id="error.appointmentBeforeBooking">
        <source>The appointment cannot be before the day it was booked.</source>
        <translation>Le rendez-vous ne peut pas être avant le jour où il a été pris.</translation>
    </message>
    <message id="error.completionInFuture">
        <source>You cannot mark something as done on a day still to come.</source>
        <translation>On ne peut pas noter comme fait un jour à venir.</translation>
    </message>
    <message id="error.invalidDate">
        <source>This date is not valid.</source>
        <translation>Cette date n'est pas valable.</translation>
    </message>
    <message id="error.invalidState">
        <source>This action is no longer possible for this thing.</source>
        <translation>Cette action n'est plus possible pour cette chose.</translation>
    </message>
    <message id="error.other">
        <source>Something went wrong.</source>
        <translation>Quelque chose n'a pas fonctionné.</translation>
    </message>
    <message id="event.allDay">
        <source>All day</source>
        <translation>Toute la journée</translation>
    </message>
    <message id="event.bookingFor">
        <source>Appointment for</source>
        <translation>Rendez-vous de</translation>
    </message>
    <message id="event.calendar">
        <source>Calendar</source>
        <translation>Agenda</translation>
    </message>
    <message id="event.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="event.cancelled">
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message id="event.delete">
        <source>Delete event</source>
        <translation>Supprimer l'évènement</translation>
    </message>
    <message id="event.doubleClickHint">
        <source>Double-click to create an event</source>
        <translation>Double-cliquez pour créer un évènement</translation>
    </message>
    <message id="event.editTitle">
        <source>Edit event</source>
        <translation>Modifier l'évènement</translation>
    </message>
    <message id="event.end">
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message id="event.location">
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message id="event.moveInEditor">
        <source>This event repeats: change it in its calendar.</source>
        <translation>Cet évènement se répète : modifiez-le dans son agenda.</translation>
    </message>
    <message id="event.newTitle">
        <source>New event</source>
        <translation>Nouvel évènement</translation>
    </message>
    <message id="event.readOnlyDamaged">
        <source>This event cannot be changed here: its file in the calendar %1 (%2) is damaged.</source>
        <translation>Cet évènement ne peut pas être modifié ici : son fichier dans l'agenda %1 (%2) est endommagé.</translation>
    </message>
    <message id="event.readOnlyLocked">
        <source>The calendar %1 is read only.</source>
        <translation>L'agenda %1 est en lecture seule.</translation>
    </message>
    <message id="event.readOnlyRead">
        <source>The calendar %1 is only read here: Norvalle changes only the calendar chosen in Settings → Agenda → Main calendar.</source>
        <translation>L'agenda %1 est seulement lu ici : Norvalle ne modifie que l'agenda choisi dans Réglages → Agenda → Agenda principal.</translation>
    </message>
    <message id="event.repeats">
        <source>This event repeats</source>
        <translation>Cet évènement se répète</translation>
    </message>
    <message id="event.save">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="event.saveFailed">
        <source>The event could not be saved.</source>
        <translation>L'évènement n'a pas pu être enregistré.</translation>
    </message>
    <message id="event.noTitle">
        <source>It has no title.</source>
        <translation>Il n'a pas de titre.</translation>
    </message>
    <message id="event.gone">
        <source>It is no longer in its calendar: another program may have changed or removed it.</source>
        <translation>Il n'est plus dans son agenda : un autre programme l'a peut-être modifié ou supprimé.</translation>
    </message>
    <message id="event.show">
        <source>Show event</source>
        <translation>Afficher l'évènement</translation>
    </message>
    <message id="event.spanFuture">
        <source>This and following</source>
        <translation>Celui-ci et les suivants</translation>
    </message>
    <message id="event.spanThis">
        <source>This one only</source>
        <translation>Celui-ci seulement</translation>
    </message>
    <message id="event.start">
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message id="event.timeRange">
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message id="event.title">
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message id="event.viewTitle">
        <source>Event</source>
        <translation>Évènement</translation>
    </message>
    <message id="general.language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="general.languageHelp">
        <source>Norvalle's language, whatever the system's language is.</source>
        <translation>La langue de Norvalle, indépendamment de celle du système.</translation>
    </message>
    <message id="general.languageMac">
        <source>System language (%1)</source>
        <translation>Langue du système (%1)</translation>
    </message>
    <message id="general.languageNextLaunch">
        <source>The new language applies at the next launch.</source>
        <translation>La nouvelle langue s'appliquera au prochain lancement.</translation>
    </message>
    <message id="general.languageRelaunch">
        <source>Relaunch</source>
        <translation>Relancer</translation>
    </message>
    <message id="general.updates">
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message id="general.updatesCheck">
        <source>Check for updates automatically</source>
        <translation>Rechercher les mises à jour automatiquement</translation>
    </message>
    <message id="general.updatesDownload">
        <source>Download updates automatically</source>
        <translation>Télécharger les mises à jour automatiquement</translation>
    </message>
    <message id="general.updatesHelp">
        <source>On Linux, updates come through the package manager.</source>
        <translation>Sur Linux, les mises à jour passent par le gestionnaire de paquets.</translation>
    </message>
    <message id="group.delete">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="group.deleteConfirm">
        <source>Delete the group %1?</source>
        <translation>Supprimer le groupe %1 ?</translation>
    </message>
    <message id="group.deleteMessage">
        <source>The group's things will be deleted too. The contacts stay.</source>
        <translation>Les choses à suivre du groupe seront supprimées aussi. Les contacts restent.</translation>
    </message>
    <message id="group.editTitle">
        <source>Edit group</source>
        <translation>Modifier le groupe</translation>
    </message>
    <message id="group.family">
        <source>Family</source>
        <translation>Famille</translation>
    </message>
    <message id="group.members">
        <source>Members</source>
        <translation>Membres</translation>
    </message>
    <message id="group.name">
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message id="group.namePlaceholder">
        <source>For example: neighbours</source>
        <translation>Par exemple : voisins</translation>
    </message>
    <message id="group.newTitle">
        <source>New group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message id="group.noContact">
        <source>Add some contacts first.</source>
        <translation>Ajoutez d'abord des contacts.</translation>
    </message>
    <message id="group.work">
        <source>Work</source>
        <translation>Travail</translation>
    </message>
    <message id="groups.add">
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message id="groups.noMember">
        <source>No members</source>
        <translation>Aucun membre</translation>
    </message>
    <message id="groups.title">
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message id="menu.about">
        <source>&amp;About Norvalle</source>
        <translation>À &amp;propos de Norvalle</translation>
    </message>
    <message id="menu.checkForUpdates">
        <source>Check for &amp;Updates…</source>
        <translation>&amp;Rechercher les mises à jour…</translation>
    </message>
    <message id="menu.copy">
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message id="menu.cut">
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message id="menu.day">
        <source>&amp;Day</source>
        <translation>&amp;Jour</translation>
    </message>
    <message id="menu.edit">
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message id="menu.file">
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message id="menu.guide">
        <source>Norvalle &amp;Guide</source>
        <translation>&amp;Guide de Norvalle</translation>
    </message>
    <message id="menu.help">
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message id="menu.month">
        <source>&amp;Month</source>
        <translation>&amp;Mois</translation>
    </message>
    <message id="menu.newEvent">
        <source>New &amp;Event</source>
        <translation>Nouvel é&amp;vènement</translation>
    </message>
    <message id="menu.newTracker">
        <source>&amp;New Thing</source>
        <translation>&amp;Nouvelle chose à suivre</translation>
    </message>
    <message id="menu.officialSite">
        <source>Norvalle &amp;Website</source>
        <translation>&amp;Site de Norvalle</translation>
    </message>
    <message id="menu.open">
        <source>Open “%1”</source>
        <translation>Ouvrir « %1 »</translation>
    </message>
    <message id="menu.paste">
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message id="menu.quit">
        <source>&amp;Quit Norvalle</source>
        <translation>&amp;Quitter Norvalle</translation>
    </message>
    <message id="menu.redo">
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message id="menu.selectAll">
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message id="menu.settings">
        <source>&amp;Settings…</source>
        <translation>&amp;Réglages…</translation>
    </message>
    <message id="menu.showIn">
        <source>Show in %1</source>
        <translation>Afficher dans %1</translation>
    </message>
    <message id="menu.undo">
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message id="menu.view">
        <source>&amp;View</source>
        <translation>&amp;Présentation</translation>
    </message>
    <message id="menu.week">
        <source>&amp;Week</source>
        <translation>&amp;Semaine</translation>
    </message>
    <message id="menu.year">
        <source>&amp;Year</source>
        <translation>&amp;Année</translation>
    </message>
    <message id="move.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="move.confirm">
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message id="move.confirmMessage">
        <source>From %1 to %2.</source>
        <translation>De %1 à %2.</translation>
    </message>
    <message id="move.confirmTitle">
        <source>Move “%1”?</source>
        <translation>Déplacer « %1 » ?</translation>
    </message>
    <message id="move.confirmTitleAppointment">
        <source>Move the appointment “%1”?</source>
        <translation>Déplacer le rendez-vous « %1 » ?</translation>
    </message>
    <message id="move.confirmTitleDone">
        <source>Change the day “%1” was done?</source>
        <translation>Changer le jour où « %1 » a été fait ?</translation>
    </message>
    <message id="news.add">
        <source>Follow it</source>
        <translation>Suivre</translation>
    </message>
    <message id="news.addAnother">
        <source>Follow another</source>
        <translation>Suivre une autre fois</translation>
    </message>
    <message id="news.ageYears">
        <source>%1 years old</source>
        <translation>%1 ans</translation>
    </message>
    <message id="news.alreadyTracked">
        <source>Already followed</source>
        <translation>Déjà suivi</translation>
    </message>
    <message id="news.countryChange">
        <source>Change country</source>
        <translation>Changer de pays</translation>
    </message>
    <message id="news.countryChoose">
        <source>Choose your country for advice that fits.</source>
        <translation>Choisissez votre pays pour des conseils adaptés.</translation>
    </message>
    <message id="news.countryNoData">
        <source>No content for %1 yet: here is the general advice.</source>
        <translation>Pas encore de contenu pour %1 : voici les conseils généraux.</translation>
    </message>
    <message id="news.countryOther">
        <source>Other country…</source>
        <translation>Autre pays…</translation>
    </message>
    <message id="news.countryPick">
        <source>Choose a country</source>
        <translation>Choisir un pays</translation>
    </message>
    <message id="news.empty">
        <source>No news for now</source>
        <translation>Aucune nouvelle pour l'instant</translation>
    </message>
    <message id="news.for">
        <source>For you: %1</source>
        <translation>Pour vous : %1</translation>
    </message>
    <message id="news.forUnknown">
        <source>Tell a little about yourself for better chosen news.</source>
        <translation>Dites-en un peu plus sur vous pour des nouvelles mieux choisies.</translation>
    </message>
    <message id="news.openSource">
        <source>Read the source</source>
        <translation>Lire la source</translation>
    </message>
    <message id="news.preferences">
        <source>My profile</source>
        <translation>Mon profil</translation>
    </message>
    <message id="news.source">
        <source>Source: %1</source>
        <translation>Source : %1</translation>
    </message>
    <message id="news.subtitle">
        <source>Useful reminders, chosen for your profile.</source>
        <translation>Des rappels utiles, choisis selon votre profil.</translation>
    </message>
    <message id="news.title">
        <source>News</source>
        <translation>Nouvelles</translation>
    </message>
    <message id="news.unread">
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message id="news.whyAgeMin">
        <source>You are %1 or older</source>
        <translation>Vous avez %1 ans ou plus</translation>
    </message>
    <message id="news.whyAgeRange">
        <source>You are between %1 and %2</source>
        <translation>Vous avez entre %1 et %2 ans</translation>
    </message>
    <message id="news.whyCar">
        <source>You have a car</source>
        <translation>Vous avez une voiture</translation>
    </message>
    <message id="news.whyChildren">
        <source>You have children</source>
        <translation>Vous avez des enfants</translation>
    </message>
    <message id="news.whyOwner">
        <source>You own your home</source>
        <translation>Vous êtes propriétaire</translation>
    </message>
    <message id="news.whySeason">
        <source>It's the season</source>
        <translation>C'est la saison</translation>
    </message>
    <message id="notDone.confirmMessage">
        <source>Marked as done %1.</source>
        <translation>Noté comme fait %1.</translation>
    </message>
    <message id="notDone.confirmTitle">
        <source>“%1” not done after all?</source>
        <translation>Finalement, « %1 » n'est pas fait ?</translation>
    </message>
    <message id="note.text">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="notebook.linesUnread">
        <source>%1 entries in the book could not be read. They are kept as they are.</source>
        <translation>%1 fiches du carnet n'ont pas pu être lues. Elles sont gardées telles quelles.</translation>
    </message>
    <message id="notebook.linesUnread.exactlyOne">
        <source>One entry in the book could not be read. It is kept as it is.</source>
        <translation>Une fiche du carnet n'a pas pu être lue. Elle est gardée telle quelle.</translation>
    </message>
    <message id="notebook.rescued">
        <source>%1 changes that could not be saved when Norvalle last ended are now in your book.</source>
        <translation>%1 modifications qui n'avaient pas pu être enregistrées à la dernière fermeture de Norvalle sont maintenant dans votre carnet.</translation>
    </message>
    <message id="notebook.rescued.exactlyOne">
        <source>One change that could not be saved when Norvalle last ended is now in your book.</source>
        <translation>Une modification qui n'avait pas pu être enregistrée à la dernière fermeture de Norvalle est maintenant dans votre carnet.</translation>
    </message>
    <message id="notebook.rescuedWaiting">
        <source>%1 changes that could not be saved when Norvalle last ended are back. Your book cannot take them yet; they stay kept until it does.</source>
        <translation>%1 modifications qui n'avaient pas pu être enregistrées à la dernière fermeture de Norvalle sont de retour. Votre carnet ne peut pas encore les recevoir ; elles restent gardées jusqu'à ce qu'il le puisse.</translation>
    </message>
    <message id="notebook.rescuedWaiting.exactlyOne">
        <source>One change that could not be saved when Norvalle last ended is back. Your book cannot take it yet; it stays kept until it does.</source>
        <translation>Une modification qui n'avait pas pu être enregistrée à la dernière fermeture de Norvalle est de retour. Votre carnet ne peut pas encore la recevoir ; elle reste gardée jusqu'à ce qu'il le puisse.</translation>
    </message>
    <message id="notebook.quit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="notebook.retry">
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message id="notebook.retried">
        <source>Still unavailable — tried again at %1.</source>
        <translation>Toujours indisponible — nouvel essai à %1.</translation>
    </message>
    <message id="notebook.unavailable.inputOutputError">
        <source>The disk that holds your book (folder %1) reports read or write errors, so your book cannot be opened. Check the disk, then try again.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) signale des erreurs de lecture ou d'écriture : votre carnet ne peut pas être ouvert. Vérifiez le disque puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.quotaFull">
        <source>Your quota on the disk that holds your book (folder %1) is used up, so your book cannot be opened. Free some space on it, then try again.</source>
        <translation>Votre quota sur le disque qui contient votre carnet (dossier %1) est épuisé : votre carnet ne peut pas être ouvert. Libérez de la place sur ce disque puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.readOnlyDevice">
        <source>The disk that holds your book (folder %1) is read-only, so your book cannot be opened. Make the disk writable, then try again.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) est en lecture seule : votre carnet ne peut pas être ouvert. Rendez ce disque accessible en écriture puis réessayez.</translation>
    </message>
    <message id="notebook.unavailableMessage">
        <source>The book is open in another copy of Norvalle or cannot be read. Quit the other copy, then try again.</source>
        <translation>Le carnet est ouvert par une autre copie de Norvalle ou ne peut pas être lu. Quittez l'autre copie puis réessayez.</translation>
    </message>
    <message id="notebook.unavailableTitle">
        <source>Book unavailable</source>
        <translation>Carnet indisponible</translation>
    </message>
    <message id="notebook.unsaved.inputOutputError">
        <source>The disk that holds your book (folder %1) reports read or write errors. Check the disk.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) signale des erreurs de lecture ou d'écriture. Vérifiez le disque.</translation>
    </message>
    <message id="notebook.unsaved.quotaFull">
        <source>Your quota on the disk that holds your book (folder %1) is used up. Free some space on it.</source>
        <translation>Votre quota sur le disque qui contient votre carnet (dossier %1) est épuisé. Libérez de la place sur ce disque.</translation>
    </message>
    <message id="notebook.unsaved.readOnlyDevice">
        <source>The disk that holds your book (folder %1) is read-only. Make it writable.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) est en lecture seule. Rendez-le accessible en écriture.</translation>
    </message>
    <message id="notif.appointment.dayBefore">
        <source>Tomorrow at %2: %1</source>
        <translation>Demain à %2 : %1</translation>
    </message>
    <message id="notif.appointment.dayBeforeDay">
        <source>Tomorrow: %1</source>
        <translation>Demain : %1</translation>
    </message>
    <message id="notif.appointment.today">
        <source>Today at %2: %1</source>
        <translation>Aujourd'hui à %2 : %1</translation>
    </message>
    <message id="notif.appointment.todayDay">
        <source>Today: %1</source>
        <translation>Aujourd'hui : %1</translation>
    </message>
    <message id="notif.appointment.weekBefore">
        <source>In a week, %2 at %3: %1</source>
        <translation>Dans une semaine, %2 à %3 : %1</translation>
    </message>
    <message id="notif.appointment.weekBeforeDay">
        <source>In a week, %2: %1</source>
        <translation>Dans une semaine, %2 : %1</translation>
    </message>
    <message id="notif.book.gentle">
        <source>Remember to book: %1</source>
        <translation>Pensez à prendre rendez-vous : %1</translation>
    </message>
    <message id="notif.book.overdue">
        <source>To book since %2: %1</source>
        <translation>Rendez-vous à prendre depuis le %2 : %1</translation>
    </message>
    <message id="notif.book.soon">
        <source>Time to book: %1</source>
        <translation>Il est temps de prendre rendez-vous : %1</translation>
    </message>
    <message id="notif.digest.month">
        <source>%1 things to do this month</source>
        <translation>%1 choses à faire ce mois-ci</translation>
    </message>
    <message id="notif.digest.month.exactlyOne">
        <source>1 thing to do this month</source>
        <translation>1 chose à faire ce mois-ci</translation>
    </message>
    <message id="notif.digest.week">
        <source>%1 things to do this week</source>
        <translation>%1 choses à faire cette semaine</translation>
    </message>
    <message id="notif.digest.week.exactlyOne">
        <source>1 thing to do this week</source>
        <translation>1 chose à faire cette semaine</translation>
    </message>
    <message id="notif.do.gentle">
        <source>Remember: %1</source>
        <translation>Pensez-y : %1</translation>
    </message>
    <message id="notif.do.overdue">
        <source>Due since %2: %1</source>
        <translation>À faire depuis le %2 : %1</translation>
    </message>
    <message id="notif.do.soon">
        <source>Time for it: %1</source>
        <translation>C'est le moment : %1</translation>
    </message>
    <message id="notif.global">
        <source>%1 things to follow today</source>
        <translation>%1 choses à suivre aujourd'hui</translation>
    </message>
    <message id="notif.global.exactlyOne">
        <source>1 thing to follow today</source>
        <translation>1 chose à suivre aujourd'hui</translation>
    </message>
    <message id="notif.group">
        <source>%1 things to follow for this person</source>
        <translation>%1 choses à suivre pour ce proche</translation>
    </message>
    <message id="notif.group.exactlyOne">
        <source>1 thing to follow for this person</source>
        <translation>1 chose à suivre pour ce proche</translation>
    </message>
    <message id="notif.groupForMe">
        <source>%1 things to follow today</source>
        <translation>%1 choses à suivre aujourd'hui</translation>
    </message>
    <message id="notif.groupForMe.exactlyOne">
        <source>1 thing to follow today</source>
        <translation>1 chose à suivre aujourd'hui</translation>
    </message>
    <message id="notif.needsInput">
        <source>Needs an answer: %1</source>
        <translation>Une précision est nécessaire : %1</translation>
    </message>
    <message id="notif.presumedDone">
        <source>Done? %1</source>
        <translation>Est-ce fait ? %1</translation>
    </message>
    <message id="notif.sentinel">
        <source>More reminders are waiting in Norvalle.</source>
        <translation>D'autres rappels vous attendent dans Norvalle.</translation>
    </message>
    <message id="palette.paletteBlue">
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message id="palette.paletteGreen">
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message id="palette.paletteIndigo">
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message id="palette.paletteOchre">
        <source>Ochre</source>
        <translation>Ocre</translation>
    </message>
    <message id="palette.paletteOlive">
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message id="palette.palettePlum">
        <source>Plum</source>
        <translation>Prune</translation>
    </message>
    <message id="palette.paletteRose">
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message id="palette.paletteSlate">
        <source>Slate</source>
        <translation>Ardoise</translation>
    </message>
    <message id="palette.paletteTeal">
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message id="palette.paletteViolet">
        <source>Violet</source>
        <translation>Violet</translation>
    </message>
    <message id="pile.chosenHere">
        <source>Chosen: %1</source>
        <translation>Choisi : %1</translation>
    </message>
    <message id="pile.doneEmpty">
        <source>Nothing done yet.</source>
        <translation>Rien de fait pour l'instant.</translation>
    </message>
    <message id="pile.doneOn">
        <source>Done on %1</source>
        <translation>Fait le %1</translation>
    </message>
    <message id="pile.doneOnAt">
        <source>Done on %1 at %2</source>
        <translation>Fait le %1 à %2</translation>
    </message>
    <message id="pile.doneOnce">
        <source>Done, once only</source>
        <translation>Fait, une seule fois</translation>
    </message>
    <message id="pile.elsewhere">
        <source>“%1” is already placed elsewhere.</source>
        <translation>« %1 » est déjà placé ailleurs.</translation>
    </message>
    <message id="pile.elsewhereListed">
        <source>“%1” is in another list.</source>
        <translation>« %1 » se trouve dans une autre liste.</translation>
    </message>
    <message id="pile.emptyBody">
        <source>Everything is up to date. Enjoy it!</source>
        <translation>Tout est à jour. Profitez-en !</translation>
    </message>
    <message id="pile.emptyTitle">
        <source>Nothing waiting</source>
        <translation>Rien en attente</translation>
    </message>
    <message id="pile.futureEmpty">
        <source>Nothing expected in the coming months.</source>
        <translation>Rien de prévu dans les mois qui viennent.</translation>
    </message>
    <message id="pile.hint.done">
        <source>What you have done, month by month.</source>
        <translation>Ce que vous avez fait, mois par mois.</translation>
    </message>
    <message id="pile.hint.estimated">
        <source>What comes back soon, from each thing's rhythm.</source>
        <translation>Ce qui reviendra bientôt, d'après le rythme de chaque chose.</translation>
    </message>
    <message id="pile.hint.moment">
        <source>Drag a thing to the agenda to plan it.</source>
        <translation>Faites glisser une chose dans l'agenda pour la prévoir.</translation>
    </message>
    <message id="pile.hint.planned">
        <source>What already has a day in the agenda.</source>
        <translation>Ce qui a déjà un jour dans l'agenda.</translation>
    </message>
    <message id="pile.lanternsmith">
        <source>Need a website for your business? Try %1.</source>
        <translation>Besoin d'un site pour votre activité ? Essayez %1.</translation>
    </message>
    <message id="pile.newBody">
        <source>Add what you no longer want to forget: the dentist, the boiler, the car inspection…</source>
        <translation>Ajoutez ce que vous ne voulez plus oublier : le dentiste, la chaudière, le contrôle technique…</translation>
    </message>
    <message id="pile.newTitle">
        <source>Your book is empty</source>
        <translation>Votre carnet est vide</translation>
    </message>
    <message id="pile.next">
        <source>Next time in %1</source>
        <translation>Prochaine fois en %1</translation>
    </message>
    <message id="pile.nextDay">
        <source>Next time on %1</source>
        <translation>Prochaine fois le %1</translation>
    </message>
    <message id="pile.plannedEmpty">
        <source>Nothing planned yet.</source>
        <translation>Rien de prévu pour l'instant.</translation>
    </message>
    <message id="pile.presumedDoneOn">
        <source>Probably done on %1</source>
        <translation>Sans doute fait le %1</translation>
    </message>
    <message id="pile.presumedDoneOnTask">
        <source>Probably done on %1</source>
        <translation>Sans doute fait le %1</translation>
    </message>
    <message id="pile.soon">
        <source>Soon</source>
        <translation>Bientôt</translation>
    </message>
    <message id="pile.then">
        <source>Then in %1</source>
        <translation>Puis en %1</translation>
    </message>
    <message id="pile.thenDay">
        <source>Then on %1</source>
        <translation>Puis le %1</translation>
    </message>
    <message id="pile.title">
        <source>To place</source>
        <translation>À placer</translation>
    </message>
    <message id="pile.viewDone">
        <source>Done</source>
        <translation>Fait</translation>
    </message>
    <message id="pile.viewEstimated">
        <source>Coming</source>
        <translation>À venir</translation>
    </message>
    <message id="pile.viewPlanned">
        <source>Planned</source>
        <translation>Prévu</translation>
    </message>
    <message id="pile.views">
        <source>Views</source>
        <translation>Vues</translation>
    </message>
    <message id="place.exchange">
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message id="place.google">
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message id="place.iCloud">
        <source>iCloud</source>
        <translation>iCloud</translation>
    </message>
    <message id="place.norvalle">
        <source>Norvalle</source>
        <translation>Norvalle</translation>
    </message>
    <message id="place.other">
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message id="place.thisDevice">
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
    <message id="presumedDone.statement">
        <source>Probably done on %1.</source>
        <translation>Sans doute fait le %1.</translation>
    </message>
    <message id="profile.birthYear">
        <source>Year of birth</source>
        <translation>Année de naissance</translation>
    </message>
    <message id="profile.birthYearHelp">
        <source>For age-related screenings and vaccines.</source>
        <translation>Pour les dépistages et vaccins liés à l'âge.</translation>
    </message>
    <message id="profile.car">
        <source>I have a car</source>
        <translation>J'ai une voiture</translation>
    </message>
    <message id="profile.children">
        <source>I have children</source>
        <translation>J'ai des enfants</translation>
    </message>
    <message id="profile.country">
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message id="profile.countryHelp">
        <source>Templates, news and waits follow this country's rules.</source>
        <translation>Les modèles, nouvelles et délais suivent les règles de ce pays.</translation>
    </message>
    <message id="profile.countryNone">
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message id="profile.household">
        <source>Household</source>
        <translation>Foyer</translation>
    </message>
    <message id="profile.intro">
        <source>These answers stay in your book and only help choose the advice.</source>
        <translation>Ces réponses restent dans votre carnet et servent seulement à choisir les conseils.</translation>
    </message>
    <message id="profile.owner">
        <source>I own my home</source>
        <translation>Je suis propriétaire</translation>
    </message>
    <message id="profile.postalCode">
        <source>Postal code</source>
        <translation>Code postal</translation>
    </message>
    <message id="profile.postalCodeHelp">
        <source>To estimate appointment waits near you.</source>
        <translation>Pour estimer les délais de rendez-vous près de chez vous.</translation>
    </message>
    <message id="profile.waitZone">
        <source>Zone: %1.</source>
        <translation>Zone : %1.</translation>
    </message>
    <message id="reminders.appointments">
        <source>Appointments</source>
        <translation>Rendez-vous</translation>
    </message>
    <message id="reminders.appointmentsHelp">
        <source>A reminder before each booked appointment.</source>
        <translation>Un rappel avant chaque rendez-vous noté.</translation>
    </message>
    <message id="reminders.dayBefore">
        <source>The day before</source>
        <translation>La veille</translation>
    </message>
    <message id="reminders.dayBeforeTime">
        <source>Time of the day-before reminder</source>
        <translation>Heure du rappel de la veille</translation>
    </message>
    <message id="reminders.denied">
        <source>No notification service answers on this desktop, so reminders cannot be shown.</source>
        <translation>Aucun service de notifications ne répond sur ce bureau : les rappels ne peuvent pas s'afficher.</translation>
    </message>
    <message id="reminders.device">
        <source>Device that rings</source>
        <translation>Appareil qui sonne</translation>
    </message>
    <message id="reminders.deviceHelp">
        <source>Only one device of the account shows the reminders.</source>
        <translation>Un seul appareil du compte affiche les rappels.</translation>
    </message>
    <message id="reminders.deviceThisDevice">
        <source>%1 (this device)</source>
        <translation>%1 (cet appareil)</translation>
    </message>
    <message id="reminders.digest">
        <source>Digest</source>
        <translation>Résumé</translation>
    </message>
    <message id="reminders.digestMonthday">
        <source>Day of the month</source>
        <translation>Jour du mois</translation>
    </message>
    <message id="reminders.digestMonthly">
        <source>Monthly</source>
        <translation>Chaque mois</translation>
    </message>
    <message id="reminders.digestOff">
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message id="reminders.digestWeekday">
        <source>Day of the week</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message id="reminders.digestWeekly">
        <source>Weekly</source>
        <translation>Chaque semaine</translation>
    </message>
    <message id="reminders.openSettings">
        <source>Open settings</source>
        <translation>Ouvrir les réglages</translation>
    </message>
    <message id="reminders.things">
        <source>Things</source>
        <translation>Choses à suivre</translation>
    </message>
    <message id="reminders.thingsHelp">
        <source>A reminder on the day to act.</source>
        <translation>Un rappel le jour où il faut agir.</translation>
    </message>
    <message id="reminders.thisDevice">
        <source>Reminders on this device</source>
        <translation>Rappels sur cet appareil</translation>
    </message>
    <message id="reminders.thisDeviceHelp">
        <source>Turn them off if another device already tells you.</source>
        <translation>Désactivez-les si un autre appareil vous prévient déjà.</translation>
    </message>
    <message id="reminders.time">
        <source>Reminder time</source>
        <translation>Heure des rappels</translation>
    </message>
    <message id="reminders.weekBefore">
        <source>A week before</source>
        <translation>Une semaine avant</translation>
    </message>
    <message id="rhythm.days">
        <source>Every %1 days</source>
        <translation>Tous les %1 jours</translation>
    </message>
    <message id="rhythm.days.exactlyOne">
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message id="rhythm.months">
        <source>Every %1 months</source>
        <translation>Tous les %1 mois</translation>
    </message>
    <message id="rhythm.months.exactlyOne">
        <source>Every month</source>
        <translation>Tous les mois</translation>
    </message>
    <message id="rhythm.once">
        <source>Once only</source>
        <translation>Une seule fois</translation>
    </message>
    <message id="rhythm.onceShort">
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message id="rhythm.renew">
        <source>To renew</source>
        <translation>À renouveler</translation>
    </message>
    <message id="rhythm.weeks">
        <source>Every %1 weeks</source>
        <translation>Toutes les %1 semaines</translation>
    </message>
    <message id="rhythm.weeks.exactlyOne">
        <source>Every week</source>
        <translation>Toutes les semaines</translation>
    </message>
    <message id="rhythm.years">
        <source>Every %1 years</source>
        <translation>Tous les %1 ans</translation>
    </message>
    <message id="rhythm.years.exactlyOne">
        <source>Every year</source>
        <translation>Tous les ans</translation>
    </message>
    <message id="search.noResult">
        <source>Nothing matches “%1”.</source>
        <translation>Rien ne correspond à « %1 ».</translation>
    </message>
    <message id="search.noResultTitle">
        <source>No results</source>
        <translation>Aucun résultat</translation>
    </message>
    <message id="search.prompt">
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message id="settings.about">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="settings.addAccount">
        <source>Add an account…</source>
        <translation>Ajouter un compte…</translation>
    </message>
    <message id="settings.calendarsFolder">
        <source>Your calendars are kept in the folder %1, one sub-folder per calendar. Point vdirsyncer or khal at it to share them.</source>
        <translation>Vos agendas sont rangés dans le dossier %1, un sous-dossier par agenda. Indiquez ce dossier à vdirsyncer ou à khal pour les partager.</translation>
    </message>
    <message id="settings.dayEnd">
        <source>Day ends</source>
        <translation>Fin de journée</translation>
    </message>
    <message id="settings.dayStart">
        <source>Day starts</source>
        <translation>Début de journée</translation>
    </message>
    <message id="settings.hiddenName">
        <source>Hidden calendar</source>
        <translation>Agenda masqué</translation>
    </message>
    <message id="settings.mainAgenda">
        <source>Main calendar</source>
        <translation>Agenda principal</translation>
    </message>
    <message id="settings.mainAgendaAppHelp">
        <source>Appointments are kept in Norvalle.</source>
        <translation>Les rendez-vous sont gardés dans Norvalle.</translation>
    </message>
    <message id="settings.mainAgendaAppLocal">
        <source>They stay on this device while backup is off.</source>
        <translation>Ils restent sur cet appareil tant que la sauvegarde est désactivée.</translation>
    </message>
    <message id="settings.mainAgendaAppSaved">
        <source>They are backed up with your book.</source>
        <translation>Ils sont sauvegardés avec votre carnet.</translation>
    </message>
    <message id="settings.mainAgendaChangedTitle">
        <source>Main calendar changed</source>
        <translation>Agenda principal changé</translation>
    </message>
    <message id="settings.mainAgendaChangedToApp">
        <source>The calendar %1 is no longer available: appointments are now kept in Norvalle.</source>
        <translation>L'agenda %1 n'est plus disponible : les rendez-vous sont maintenant gardés dans Norvalle.</translation>
    </message>
    <message id="settings.mainAgendaChangedToSystem">
        <source>Appointments are now written to the calendar %1.</source>
        <translation>Les rendez-vous sont maintenant écrits dans l'agenda %1.</translation>
    </message>
    <message id="settings.mainAgendaConnectHelp">
        <source>Connect your calendars to write your appointments there.</source>
        <translation>Connectez vos agendas pour y écrire vos rendez-vous.</translation>
    </message>
    <message id="settings.mainAgendaDefaultHelp">
        <source>Appointments go to your default calendar, %1.</source>
        <translation>Les rendez-vous vont dans votre agenda par défaut, %1.</translation>
    </message>
    <message id="settings.mainAgendaCannotWrite">
        <source>%1 (cannot take appointments now)</source>
        <translation>%1 (ne peut pas recevoir de rendez-vous pour l'instant)</translation>
    </message>
    <message id="settings.mainAgendaDefaultIn">
        <source>Default calendar (%1)</source>
        <translation>Agenda par défaut (%1)</translation>
    </message>
    <message id="settings.mainAgendaHelp">
        <source>Appointments are written to the calendar %1.</source>
        <translation>Les rendez-vous sont écrits dans l'agenda %1.</translation>
    </message>
    <message id="settings.mainAgendaIntro">
        <source>Where Norvalle writes the appointments you enter.</source>
        <translation>Où Norvalle écrit les rendez-vous que vous notez.</translation>
    </message>
    <message id="settings.mainAgendaMark">
        <source>%1 (main)</source>
        <translation>%1 (principal)</translation>
    </message>
    <message id="settings.mainAgendaNorvalle">
        <source>In Norvalle</source>
        <translation>Dans Norvalle</translation>
    </message>
    <message id="settings.mainAgendaPicker">
        <source>Calendar</source>
        <translation>Agenda</translation>
    </message>
    <message id="settings.presence">
        <source>Send an anonymous activity signal</source>
        <translation>Envoyer un signal d'activité anonyme</translation>
    </message>
    <message id="settings.presenceHelp">
        <source>A plain counter, at most once a day, with none of your book's data.</source>
        <translation>Un simple compteur, une fois par jour au plus, sans aucune donnée de votre carnet.</translation>
    </message>
    <message id="settings.readCalendars">
        <source>Calendars read</source>
        <translation>Agendas lus</translation>
    </message>
    <message id="settings.readCalendarsAccountHint">
        <source>Show or hide this account</source>
        <translation>Afficher ou masquer ce compte</translation>
    </message>
    <message id="settings.readCalendarsHelp">
        <source>Events of the ticked calendars show in Norvalle's agenda.</source>
        <translation>Les évènements des agendas cochés apparaissent dans l'agenda de Norvalle.</translation>
    </message>
    <message id="settings.readCalendarsIntro">
        <source>Choose the calendars to show.</source>
        <translation>Choisissez les agendas à afficher.</translation>
    </message>
    <message id="settings.readCalendarsMainHint">
        <source>The main calendar is always shown.</source>
        <translation>L'agenda principal est toujours affiché.</translation>
    </message>
    <message id="settings.tabAgenda">
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message id="settings.tabBackup">
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message id="settings.tabGeneral">
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message id="settings.tabProfile">
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message id="settings.tabReminders">
        <source>Reminders</source>
        <translation>Rappels</translation>
    </message>
    <message id="settings.weekHours">
        <source>Hours shown</source>
        <translation>Heures affichées</translation>
    </message>
    <message id="settings.weekHoursHelp">
        <source>The hours visible in the week view.</source>
        <translation>Les heures visibles dans la vue semaine.</translation>
    </message>
    <message id="share.cardLine">
        <source>Shared with %1</source>
        <translation>Partagé avec %1</translation>
    </message>
    <message id="share.copied">
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message id="share.copy">
        <source>Copy the message</source>
        <translation>Copier le message</translation>
    </message>
    <message id="share.copyLink">
        <source>Copy the link</source>
        <translation>Copier le lien</translation>
    </message>
    <message id="share.errorCloud">
        <source>Turn on backup to share a thing.</source>
        <translation>Activez la sauvegarde pour partager une chose.</translation>
    </message>
    <message id="share.errorOther">
        <source>The share could not be prepared. Try again later.</source>
        <translation>Le partage n'a pas pu être préparé. Réessayez plus tard.</translation>
    </message>
    <message id="share.intro">
        <source>Hand this thing to someone close: they will follow it in their own Norvalle.</source>
        <translation>Confiez cette chose à un proche : il la suivra dans son propre Norvalle.</translation>
    </message>
    <message id="share.menu">
        <source>Share…</source>
        <translation>Partager…</translation>
    </message>
    <message id="share.message">
        <source>I'm sharing “%1” with you in Norvalle: %2</source>
        <translation>Je te partage « %1 » dans Norvalle : %2</translation>
    </message>
    <message id="share.messageFor">
        <source>I'm sharing “%1” for %2 with you in Norvalle: %3</source>
        <translation>Je te partage « %1 » pour %2 dans Norvalle : %3</translation>
    </message>
    <message id="share.prepare">
        <source>Prepare the link</source>
        <translation>Préparer le lien</translation>
    </message>
    <message id="share.privacy">
        <source>Only this thing is shared, nothing else from your book.</source>
        <translation>Seule cette chose est partagée, rien d'autre de votre carnet.</translation>
    </message>
    <message id="share.ready">
        <source>The link is ready</source>
        <translation>Le lien est prêt</translation>
    </message>
    <message id="share.recipient">
        <source>To</source>
        <translation>Pour</translation>
    </message>
    <message id="share.recipientPrompt">
        <source>Recipient's first name</source>
        <translation>Prénom du destinataire</translation>
    </message>
    <message id="share.reminders">
        <source>Its reminders will ring for them, not for you.</source>
        <translation>Ses rappels sonneront chez lui, pas chez vous.</translation>
    </message>
    <message id="share.send">
        <source>Send…</source>
        <translation>Envoyer…</translation>
    </message>
    <message id="share.stop">
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message id="share.stopAction">
        <source>Stop sharing</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message id="share.stopMessage">
        <source>The link will no longer work.</source>
        <translation>Le lien ne fonctionnera plus.</translation>
    </message>
    <message id="share.stopTitle">
        <source>Stop sharing with %1?</source>
        <translation>Arrêter le partage avec %1 ?</translation>
    </message>
    <message id="share.toastDone">
        <source>%1 did “%2” on %3.</source>
        <translation>%1 a fait « %2 » le %3.</translation>
    </message>
    <message id="share.toastDoneAppointment">
        <source>%1 booked “%2” on %3, for %4.</source>
        <translation>%1 a noté le rendez-vous « %2 » le %3, pour le %4.</translation>
    </message>
    <message id="share.visible">
        <source>You will see when it is done.</source>
        <translation>Vous verrez quand c'est fait.</translation>
    </message>
    <message id="share.with">
        <source>Shared with</source>
        <translation>Partagé avec</translation>
    </message>
    <message id="share.yourName">
        <source>Your first name</source>
        <translation>Votre prénom</translation>
    </message>
    <message id="share.yourNameHelp">
        <source>As the recipient knows you</source>
        <translation>Tel que le destinataire vous connaît</translation>
    </message>
    <message id="sidebar.agenda">
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message id="sidebar.contacts">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="sidebar.news">
        <source>News</source>
        <translation>Nouvelles</translation>
    </message>
    <message id="sidebar.settings">
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message id="sidebar.todo">
        <source>To do</source>
        <translation>À faire</translation>
    </message>
    <message id="status.booked">
        <source>Appointment on %1</source>
        <translation>Rendez-vous le %1</translation>
    </message>
    <message id="status.bookedAt">
        <source>Appointment on %1 at %2</source>
        <translation>Rendez-vous le %1 à %2</translation>
    </message>
    <message id="status.bookedUndated">
        <source>Appointment booked</source>
        <translation>Rendez-vous pris</translation>
    </message>
    <message id="status.ended">
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message id="status.needsInput">
        <source>Needs an answer</source>
        <translation>Une précision est nécessaire</translation>
    </message>
    <message id="status.overdue">
        <source>Late since %1</source>
        <translation>En retard depuis le %1</translation>
    </message>
    <message id="status.overdueUndated">
        <source>Late</source>
        <translation>En retard</translation>
    </message>
    <message id="status.paused">
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message id="status.planned">
        <source>Planned on %1</source>
        <translation>Prévu le %1</translation>
    </message>
    <message id="status.plannedAt">
        <source>Planned on %1 at %2</source>
        <translation>Prévu le %1 à %2</translation>
    </message>
    <message id="status.scheduled">
        <source>Due in %1</source>
        <translation>À faire en %1</translation>
    </message>
    <message id="status.scheduledDay">
        <source>Due on %1</source>
        <translation>À faire le %1</translation>
    </message>
    <message id="status.scheduledUndated">
        <source>Due later</source>
        <translation>À faire plus tard</translation>
    </message>
    <message id="status.snoozed">
        <source>Snoozed until %1</source>
        <translation>Reporté au %1</translation>
    </message>
    <message id="status.snoozedUndated">
        <source>Snoozed</source>
        <translation>Reporté</translation>
    </message>
    <message id="status.toBook">
        <source>To book</source>
        <translation>Rendez-vous à prendre</translation>
    </message>
    <message id="status.toDo">
        <source>To do</source>
        <translation>À faire</translation>
    </message>
    <message id="sync.notice.disconnected">
        <source>Backup is disconnected.</source>
        <translation>La sauvegarde est déconnectée.</translation>
    </message>
    <message id="sync.notice.massDeletion">
        <source>Backup is waiting for your go-ahead on many deletions.</source>
        <translation>La sauvegarde attend votre accord pour de nombreuses suppressions.</translation>
    </message>
    <message id="sync.notice.paused">
        <source>Backup is paused.</source>
        <translation>La sauvegarde est en pause.</translation>
    </message>
    <message id="sync.notice.see">
        <source>See</source>
        <translation>Voir</translation>
    </message>
    <message id="sync.notice.unreachable">
        <source>The backup service has been unreachable for a while.</source>
        <translation>Le service de sauvegarde est injoignable depuis un moment.</translation>
    </message>
    <message id="sync.notice.update">
        <source>Update Norvalle to keep backing up.</source>
        <translation>Mettez Norvalle à jour pour continuer la sauvegarde.</translation>
    </message>
    <message id="toast.added">
        <source>“%1” added.</source>
        <translation>« %1 » ajouté.</translation>
    </message>
    <message id="toast.addedAny">
        <source>“%1” added.</source>
        <translation>« %1 » ajouté.</translation>
    </message>
    <message id="toast.addedNext">
        <source>“%1” added, due in %2.</source>
        <translation>« %1 » ajouté, à faire en %2.</translation>
    </message>
    <message id="toast.addedNextDay">
        <source>“%1” added, due on %2.</source>
        <translation>« %1 » ajouté, à faire le %2.</translation>
    </message>
    <message id="toast.backInAgenda">
        <source>“%1” is back in the agenda on %2 at %3.</source>
        <translation>« %1 » est de retour dans l'agenda le %2 à %3.</translation>
    </message>
    <message id="toast.backInAgendaDay">
        <source>“%1” is back in the agenda on %2.</source>
        <translation>« %1 » est de retour dans l'agenda le %2.</translation>
    </message>
    <message id="toast.booked">
        <source>Appointment “%1” on %2 at %3.</source>
        <translation>Rendez-vous « %1 » noté le %2 à %3.</translation>
    </message>
    <message id="toast.bookedDay">
        <source>Appointment “%1” on %2.</source>
        <translation>Rendez-vous « %1 » noté le %2.</translation>
    </message>
    <message id="toast.bookedDayInAgenda">
        <source>Appointment “%1” on %2 in %3.</source>
        <translation>Rendez-vous « %1 » noté le %2 dans %3.</translation>
    </message>
    <message id="toast.bookedInAgenda">
        <source>Appointment “%1” on %2 at %3 in %4.</source>
        <translation>Rendez-vous « %1 » noté le %2 à %3 dans %4.</translation>
    </message>
    <message id="toast.copiesLetGo">
        <source>%1 calendar changes that were waiting are let go: Norvalle keeps your appointments from now on.</source>
        <translation>%1 modifications d'agenda en attente sont abandonnées : Norvalle garde désormais vos rendez-vous.</translation>
    </message>
    <message id="toast.copiesLetGo.exactlyOne">
        <source>One calendar change that was waiting is let go: Norvalle keeps your appointments from now on.</source>
        <translation>Une modification d'agenda en attente est abandonnée : Norvalle garde désormais vos rendez-vous.</translation>
    </message>
    <message id="toast.notWrittenYet">
        <source>Not written to %1 yet.</source>
        <translation>Pas encore inscrit dans %1.</translation>
    </message>
    <message id="toast.notWrittenYetUnnamed">
        <source>Not written to its calendar yet.</source>
        <translation>Pas encore inscrit dans son agenda.</translation>
    </message>
    <message id="toast.bookedNotWritten">
        <source>Appointment “%1” booked, not written to %2 yet.</source>
        <translation>Rendez-vous « %1 » noté, pas encore inscrit dans %2.</translation>
    </message>
    <message id="toast.bookedNotWrittenUnnamed">
        <source>Appointment “%1” booked, not written to its calendar yet.</source>
        <translation>Rendez-vous « %1 » noté, pas encore inscrit dans son agenda.</translation>
    </message>
    <message id="toast.calendarMade">
        <source>Norvalle made the calendar %1: its events are kept in the folder %2.</source>
        <translation>Norvalle a créé l'agenda %1 : ses évènements sont rangés dans le dossier %2.</translation>
    </message>
    <message id="toast.cancelled">
        <source>Appointment “%1” cancelled.</source>
        <translation>Rendez-vous « %1 » annulé.</translation>
    </message>
    <message id="toast.done">
        <source>“%1” done.</source>
        <translation>« %1 » fait.</translation>
    </message>
    <message id="toast.doneNext">
        <source>“%1” done. Next time in %2.</source>
        <translation>« %1 » fait. Prochaine fois en %2.</translation>
    </message>
    <message id="toast.doneNextDay">
        <source>“%1” done. Next time on %2.</source>
        <translation>« %1 » fait. Prochaine fois le %2.</translation>
    </message>
    <message id="toast.doneOn">
        <source>“%1” done on %2.</source>
        <translation>« %1 » fait le %2.</translation>
    </message>
    <message id="toast.doneOnAt">
        <source>“%1” done on %2 at %3.</source>
        <translation>« %1 » fait le %2 à %3.</translation>
    </message>
    <message id="toast.eventDeleted">
        <source>Event “%1” deleted.</source>
        <translation>Évènement « %1 » supprimé.</translation>
    </message>
    <message id="toast.followedAgenda">
        <source>“%1” follows its event: %2 at %3.</source>
        <translation>« %1 » suit son évènement : le %2 à %3.</translation>
    </message>
    <message id="toast.followedAgendaDay">
        <source>“%1” follows its event: %2.</source>
        <translation>« %1 » suit son évènement : le %2.</translation>
    </message>
    <message id="toast.notDone">
        <source>“%1” is no longer marked as done.</source>
        <translation>« %1 » n'est plus noté comme fait.</translation>
    </message>
    <message id="toast.notDoneOn">
        <source>“%1” is no longer marked as done on %2.</source>
        <translation>« %1 » n'est plus noté comme fait le %2.</translation>
    </message>
    <message id="toast.planned">
        <source>“%1” planned on %2 at %3.</source>
        <translation>« %1 » prévu le %2 à %3.</translation>
    </message>
    <message id="toast.plannedDay">
        <source>“%1” planned on %2.</source>
        <translation>« %1 » prévu le %2.</translation>
    </message>
    <message id="toast.plannedDayInAgenda">
        <source>“%1” planned on %2 in %3.</source>
        <translation>« %1 » prévu le %2 dans %3.</translation>
    </message>
    <message id="toast.plannedInAgenda">
        <source>“%1” planned on %2 at %3 in %4.</source>
        <translation>« %1 » prévu le %2 à %3 dans %4.</translation>
    </message>
    <message id="toast.plannedNotWritten">
        <source>“%1” planned, not written to %2 yet.</source>
        <translation>« %1 » prévu, pas encore inscrit dans %2.</translation>
    </message>
    <message id="toast.plannedNotWrittenUnnamed">
        <source>“%1” planned, not written to its calendar yet.</source>
        <translation>« %1 » prévu, pas encore inscrit dans son agenda.</translation>
    </message>
    <message id="toast.presumedDone">
        <source>“%1” probably done on %2.</source>
        <translation>« %1 » sans doute fait le %2.</translation>
    </message>
    <message id="toast.redo">
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message id="toast.redone">
        <source>“%1” redone.</source>
        <translation>« %1 » rétabli.</translation>
    </message>
    <message id="toast.redoneAny">
        <source>Redone.</source>
        <translation>Rétabli.</translation>
    </message>
    <message id="toast.removedFromAgenda">
        <source>“%1” removed from the agenda.</source>
        <translation>« %1 » retiré de l'agenda.</translation>
    </message>
    <message id="toast.rescheduled">
        <source>Appointment “%1” moved to %2 at %3.</source>
        <translation>Rendez-vous « %1 » déplacé au %2 à %3.</translation>
    </message>
    <message id="toast.rescheduledDay">
        <source>Appointment “%1” moved to %2.</source>
        <translation>Rendez-vous « %1 » déplacé au %2.</translation>
    </message>
    <message id="toast.snoozed">
        <source>“%1” snoozed until %2.</source>
        <translation>« %1 » reporté au %2.</translation>
    </message>
    <message id="toast.undo">
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message id="toast.undone">
        <source>“%1” undone.</source>
        <translation>« %1 » annulé.</translation>
    </message>
    <message id="toast.undoneAny">
        <source>Undone.</source>
        <translation>Annulé.</translation>
    </message>
    <message id="toast.unplanned">
        <source>“%1” unplanned.</source>
        <translation>« %1 » retiré du planning.</translation>
    </message>
    <message id="todo.empty">
        <source>Nothing to do for now</source>
        <translation>Rien à faire pour le moment</translation>
    </message>
    <message id="todo.group.later">
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message id="todo.group.month">
        <source>Within a month</source>
        <translation>D'ici un mois</translation>
    </message>
    <message id="todo.group.now">
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
    <message id="todo.group.quarter">
        <source>Within three months</source>
        <translation>Dans les trois mois</translation>
    </message>
    <message id="types.add">
        <source>New type</source>
        <translation>Nouveau type</translation>
    </message>
    <message id="types.addMenu">
        <source>Add a type…</source>
        <translation>Ajouter un type…</translation>
    </message>
    <message id="types.color">
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message id="types.delete">
        <source>Delete type</source>
        <translation>Supprimer le type</translation>
    </message>
    <message id="types.deleteHelp">
        <source>Delete this type; its things move to “Other”.</source>
        <translation>Supprimer ce type ; ses choses passent dans « Autre ».</translation>
    </message>
    <message id="types.done">
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message id="types.intro">
        <source>Rename, recolour or add types of things.</source>
        <translation>Renommez, recolorez ou ajoutez des types de choses.</translation>
    </message>
    <message id="types.manage">
        <source>Manage types…</source>
        <translation>Gérer les types…</translation>
    </message>
    <message id="types.name">
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message id="types.title">
        <source>Types</source>
        <translation>Types</translation>
    </message>
    <message id="weekStrip.next">
        <source>Next week</source>
        <translation>Semaine suivante</translation>
    </message>
    <message id="weekStrip.previous">
        <source>Previous week</source>
        <translation>Semaine précédente</translation>
    </message>
    <message id="year.agendas">
        <source>Calendars</source>
        <translation>Agendas</translation>
    </message>
    <message id="year.dueOn">
        <source>Due on %1</source>
        <translation>À faire le %1</translation>
    </message>
    <message id="year.eventSpan">
        <source>%1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message id="year.legendBooked">
        <source>Booked</source>
        <translation>Rendez-vous pris</translation>
    </message>
    <message id="year.legendCall">
        <source>Call</source>
        <translation>Appeler</translation>
    </message>
    <message id="year.legendDo">
        <source>To do</source>
        <translation>À faire</translation>
    </message>
    <message id="year.legendEvents">
        <source>Events from your calendars</source>
        <translation>Évènements de vos agendas</translation>
    </message>
    <message id="year.legendLate">
        <source>Late</source>
        <translation>En retard</translation>
    </message>
    <message id="year.legendProjected">
        <source>Projected</source>
        <translation>Prévision</translation>
    </message>
    <message id="year.nextBefore">
        <source>Before %1</source>
        <translation>Avant le %1</translation>
    </message>
    <message id="year.nextBooked">
        <source>Appointment on %1</source>
        <translation>Rendez-vous le %1</translation>
    </message>
    <message id="year.nextFrom">
        <source>From %1</source>
        <translation>À partir du %1</translation>
    </message>
    <message id="year.nextLate">
        <source>Late since %1</source>
        <translation>En retard depuis le %1</translation>
    </message>
    <message id="year.note">
        <source>The whole year at a glance</source>
        <translation>Toute l'année d'un coup d'œil</translation>
    </message>
    <message id="year.title">
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message id="year.today">
        <source>today</source>
        <translation>aujourd'hui</translation>
    </message>
    <message id="notebook.setAside">
        <source>Your book could not be read. It was kept unchanged as “%1” in the folder “%2”, and a new, empty book was started.</source>
        <translation>Votre carnet n'a pas pu être lu. Il a été gardé tel quel sous le nom « %1 » dans le dossier « %2 », et un nouveau carnet vide a été commencé.</translation>
    </message>
    <message id="notebook.setAside.backup">
        <source>Your backup still holds your book: the next synchronisation brings it back here.</source>
        <translation>Votre sauvegarde contient encore votre carnet : la prochaine synchronisation le ramène ici.</translation>
    </message>
    <message id="notebook.setAside.showBackup">
        <source>Show backup</source>
        <translation>Voir la sauvegarde</translation>
    </message>
    <message id="notebook.unavailable.diskFull">
        <source>The disk that holds your book (folder %1) is full, so your book cannot be opened. Free some space on it, then try again.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) est plein : votre carnet ne peut pas être ouvert. Libérez de la place sur ce disque puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.folderNotWritable">
        <source>Norvalle cannot write in the folder that holds your book (%1). Make the folder writable for your account, then try again.</source>
        <translation>Norvalle ne peut pas écrire dans le dossier qui contient votre carnet (%1). Rendez ce dossier accessible en écriture pour votre compte puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.lockUnusable">
        <source>Norvalle cannot use the file “book.lock” in the folder that holds your book (%1), so your book stays closed. Make “book.lock” writable for your account, then try again.</source>
        <translation>Norvalle ne peut pas utiliser le fichier « book.lock » du dossier qui contient votre carnet (%1) : votre carnet reste fermé. Rendez « book.lock » accessible en écriture pour votre compte puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.openElsewhere">
        <source>Your book in the folder “%1” is open in another copy of Norvalle (process %2). Quit the other copy, then try again.</source>
        <translation>Votre carnet, dans le dossier « %1 », est ouvert par une autre copie de Norvalle (processus %2). Quittez l'autre copie puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.unreadable">
        <source>Your book (folder %1) cannot be read. Check the disk and the folder, then try again.</source>
        <translation>Votre carnet (dossier %1) ne peut pas être lu. Vérifiez le disque et le dossier puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.lockIsNoFile">
        <source>Something other than a file stands in place of the lock file “book.lock” in the folder “%1”, so your book stays closed: the lock keeps a second copy of Norvalle from writing the same book. Remove “book.lock” from the folder, then try again.</source>
        <translation>Autre chose qu'un fichier occupe la place du fichier de verrou « book.lock » dans le dossier « %1 », aussi votre carnet reste fermé : ce verrou empêche une deuxième copie de Norvalle d'écrire dans le même carnet. Retirez « book.lock » du dossier puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.heldByOtherProgram">
        <source>The lock file “book.lock” in the folder “%1” is held by another program, which is not Norvalle, so your book stays closed. Close the program that holds it, then try again.</source>
        <translation>Le fichier de verrou « book.lock » du dossier « %1 » est tenu par un autre programme que Norvalle, aussi votre carnet reste fermé. Fermez le programme qui le tient puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.dataFolderIsFile">
        <source>A file stands where the folder “%1”, which holds your book, should be, so your book cannot be opened. Move that file away, then try again.</source>
        <translation>Un fichier se trouve à la place du dossier « %1 », qui contient votre carnet, aussi votre carnet ne peut pas être ouvert. Déplacez ce fichier ailleurs puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.bookIsFolder">
        <source>In the folder “%1”, “book.sqlite” is a folder, not your book, so your book cannot be opened. Move that folder away, then try again.</source>
        <translation>Dans le dossier « %1 », « book.sqlite » est un dossier et non votre carnet, aussi votre carnet ne peut pas être ouvert. Déplacez ce dossier ailleurs puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.bookIsDanglingLink">
        <source>In the folder “%1”, “book.sqlite” is a link to a file that does not exist, so your book cannot be opened. Bring back the file it leads to, or remove the link, then try again.</source>
        <translation>Dans le dossier « %1 », « book.sqlite » est un lien vers un fichier qui n'existe pas, aussi votre carnet ne peut pas être ouvert. Remettez le fichier vers lequel il mène, ou retirez le lien, puis réessayez.</translation>
    </message>
    <message id="notebook.unavailable.newerBook">
        <source>Your book in the folder “%1” was made by a newer version of Norvalle, in a form this version cannot write. It is left unchanged: open it with the newer version.</source>
        <translation>Votre carnet, dans le dossier « %1 », a été fait par une version plus récente de Norvalle, sous une forme que cette version ne peut pas écrire. Il est laissé tel quel : ouvrez-le avec la version plus récente.</translation>
    </message>
    <message id="notebook.unavailable.damagedBookNotMovedAside">
        <source>Your book in the folder “%1” is damaged and could not be moved aside, so it was left unchanged and nothing was written to it. Move “book.sqlite”, with “book.sqlite-wal” and “book.sqlite-shm” if they are there, to another folder and keep them, then try again: a new book will be started.</source>
        <translation>Votre carnet, dans le dossier « %1 », est endommagé et n'a pas pu être mis de côté : il est laissé tel quel et rien n'y a été écrit. Déplacez « book.sqlite », avec « book.sqlite-wal » et « book.sqlite-shm » s'ils s'y trouvent, dans un autre dossier et gardez-les, puis réessayez : un nouveau carnet sera commencé.</translation>
    </message>
    <message id="notebook.unavailable.openElsewhereOnMachine">
        <source>Your book in the folder “%1” is open in another copy of Norvalle, on the computer “%3” (process %2). Quit Norvalle on “%3”, then choose Try again.</source>
        <translation>Votre carnet, dans le dossier « %1 », est ouvert par une autre copie de Norvalle, sur l'ordinateur « %3 » (processus %2). Quittez Norvalle sur « %3 » puis choisissez Réessayer.</translation>
    </message>
    <message id="notebook.setAside.resumed">
        <source>A repair of your book stopped before it ended, when Norvalle or the computer stopped; it was made again from the damaged book kept aside.</source>
        <translation>Une réparation de votre carnet s'était arrêtée avant la fin, à l'arrêt de Norvalle ou de l'ordinateur ; elle a été refaite à partir du carnet endommagé gardé de côté.</translation>
    </message>
    <message id="notebook.setAside.salvaged">
        <source>Your book was damaged: %3 records could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Votre carnet était endommagé : %3 fiches n'ont pas pu être lues, et les autres ont été copiées dans un nouveau carnet. Le carnet endommagé a été gardé tel quel sous le nom « %1 » dans le dossier « %2 ».</translation>
    </message>
    <message id="notebook.setAside.salvaged.exactlyOne">
        <source>Your book was damaged: one record could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Votre carnet était endommagé : une fiche n'a pas pu être lue, et les autres ont été copiées dans un nouveau carnet. Le carnet endommagé a été gardé tel quel sous le nom « %1 » dans le dossier « %2 ».</translation>
    </message>
    <message id="notebook.setAside.salvagedAbout">
        <source>Your book was damaged: about %3 records could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Votre carnet était endommagé : environ %3 fiches n'ont pas pu être lues, et les autres ont été copiées dans un nouveau carnet. Le carnet endommagé a été gardé tel quel sous le nom « %1 » dans le dossier « %2 ».</translation>
    </message>
    <message id="notebook.setAside.salvagedWhole">
        <source>Your book was damaged, yet every record could be read and was copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Votre carnet était endommagé, mais toutes ses fiches ont pu être lues et ont été copiées dans un nouveau carnet. Le carnet endommagé a été gardé tel quel sous le nom « %1 » dans le dossier « %2 ».</translation>
    </message>
    <message id="notebook.setAside.salvagedPart">
        <source>Your book was damaged: the records that could be read were copied into a new book, and the damage kept the rest from being read. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Votre carnet était endommagé : les fiches qui ont pu être lues ont été copiées dans un nouveau carnet, et les dégâts ont empêché de lire les autres. Le carnet endommagé a été gardé tel quel sous le nom « %1 » dans le dossier « %2 ».</translation>
    </message>
    <message id="notebook.unguarded.noLockService">
        <source>The file system of the folder “%1” offers no lock service (a network home without its lock daemon), so a second copy of Norvalle is not kept out of your book. Open Norvalle only once at a time.</source>
        <translation>Le système de fichiers du dossier « %1 » n'offre pas de service de verrous (un dossier personnel en réseau sans son démon de verrous), aussi une deuxième copie de Norvalle n'est pas tenue à l'écart de votre carnet. N'ouvrez Norvalle qu'une fois à la fois.</translation>
    </message>
    <message id="notebook.unguarded.notSupported">
        <source>The file system of the folder “%1” cannot lock files, so a second copy of Norvalle is not kept out of your book. Open Norvalle only once at a time.</source>
        <translation>Le système de fichiers du dossier « %1 » ne sait pas verrouiller les fichiers, aussi une deuxième copie de Norvalle n'est pas tenue à l'écart de votre carnet. N'ouvrez Norvalle qu'une fois à la fois.</translation>
    </message>
    <message id="notebook.unguarded.noSystemLocks">
        <source>This system offers no file locks, so a second copy of Norvalle is not kept out of your book in the folder “%1”. Open Norvalle only once at a time.</source>
        <translation>Ce système n'offre pas de verrous de fichiers, aussi une deuxième copie de Norvalle n'est pas tenue à l'écart de votre carnet dans le dossier « %1 ». N'ouvrez Norvalle qu'une fois à la fois.</translation>
    </message>
    <message id="notebook.unsaved.banner">
        <source>Your latest changes are not saved yet. They will be saved as soon as the book can be written again.</source>
        <translation>Vos dernières modifications ne sont pas encore enregistrées. Elles le seront dès que le carnet pourra de nouveau être écrit.</translation>
    </message>
    <message id="notebook.unsaved.changes">
        <source>%1 changes</source>
        <translation>%1 modifications</translation>
    </message>
    <message id="notebook.unsaved.changes.exactlyOne">
        <source>One change</source>
        <translation>Une modification</translation>
    </message>
    <message id="notebook.unsaved.added">
        <source>“%1” added, not saved yet.</source>
        <translation>« %1 » ajouté, pas encore enregistré.</translation>
    </message>
    <message id="notebook.unsaved.diskFull">
        <source>The disk that holds your book (folder %1) is full. Free some space on it.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) est plein. Libérez de la place sur ce disque.</translation>
    </message>
    <message id="notebook.unsaved.diskSilent">
        <source>The disk that holds your book (folder %1) is not answering. Your latest changes are kept and will be saved as soon as it answers.</source>
        <translation>Le disque qui contient votre carnet (dossier %1) ne répond pas. Vos dernières modifications sont gardées et seront enregistrées dès qu'il répondra.</translation>
    </message>
    <message id="notebook.unsaved.edited">
        <source>“%1” changed, not saved yet.</source>
        <translation>« %1 » modifié, pas encore enregistré.</translation>
    </message>
    <message id="notebook.unsaved.eventDeleted">
        <source>Event “%1” deleted, not saved yet.</source>
        <translation>Évènement « %1 » supprimé, pas encore enregistré.</translation>
    </message>
    <message id="notebook.unsaved.folderNotWritable">
        <source>Norvalle cannot write in the folder that holds your book (%1). Make the folder writable for your account.</source>
        <translation>Norvalle ne peut pas écrire dans le dossier qui contient votre carnet (%1). Rendez ce dossier accessible en écriture pour votre compte.</translation>
    </message>
    <message id="notebook.unsaved.others">
        <source>%1 other changes</source>
        <translation>%1 autres modifications</translation>
    </message>
    <message id="notebook.unsaved.others.exactlyOne">
        <source>One other change</source>
        <translation>Une autre modification</translation>
    </message>
    <message id="notebook.unsaved.quit">
        <source>Quit and lose them</source>
        <translation>Quitter et les perdre</translation>
    </message>
    <message id="notebook.unsaved.quitMessage">
        <source>If you quit now, these changes are lost:</source>
        <translation>Si vous quittez maintenant, ces modifications seront perdues :</translation>
    </message>
    <message id="notebook.unsaved.keptMessage">
        <source>Your changes are kept in the file %1; they are put in your book at the next start:</source>
        <translation>Vos modifications sont gardées dans le fichier %1 ; elles seront mises dans votre carnet au prochain démarrage :</translation>
    </message>
    <message id="notebook.unsaved.quitKept">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="notebook.unsaved.quitTitle">
        <source>Some changes are not saved</source>
        <translation>Des modifications ne sont pas enregistrées</translation>
    </message>
    <message id="notebook.unsaved.lostQuitMessage">
        <source>Trying again cannot write them into that book. If you quit now, these changes are lost:</source>
        <translation>Un nouvel essai ne peut pas les écrire dans ce carnet. Si vous quittez maintenant, ces modifications seront perdues :</translation>
    </message>
    <message id="notebook.unsaved.stay">
        <source>Don't quit</source>
        <translation>Ne pas quitter</translation>
    </message>
    <message id="notebook.unsaved.openAsNow">
        <source>Open the book as it is now</source>
        <translation>Ouvrir le carnet tel qu'il est maintenant</translation>
    </message>
    <message id="notebook.unsaved.retried">
        <source>Still not written — tried again at %1.</source>
        <translation>Toujours pas écrites — nouvel essai à %1.</translation>
    </message>
    <message id="notebook.unsaved.lostKeptMessage">
        <source>Trying again cannot write them into that book. They are kept aside in %1 and come back into the book at the next start:</source>
        <translation>Un nouvel essai ne peut pas les écrire dans ce carnet. Elles sont mises de côté dans %1 et reviendront dans le carnet au prochain démarrage :</translation>
    </message>
    <message id="notebook.unsaved.title">
        <source>“%1”</source>
        <translation>« %1 »</translation>
    </message>
    <message id="notebook.unsaved.unreadable">
        <source>Your book (folder %1) cannot be read. Check the disk and the folder.</source>
        <translation>Votre carnet (dossier %1) ne peut pas être lu. Vérifiez le disque et le dossier.</translation>
    </message>
    <message id="notebook.unsaved.bookReplaced">
        <source>Another program replaced or moved the book in the folder %1 while Norvalle had it open.</source>
        <translation>Un autre programme a remplacé ou déplacé le carnet du dossier %1 pendant que Norvalle l'avait ouvert.</translation>
    </message>
    <message id="notebook.unsaved.lockTaken">
        <source>Another copy of Norvalle took the book in the folder %1 while this one had it open.</source>
        <translation>Une autre copie de Norvalle a pris le carnet du dossier %1 pendant que celle-ci l'avait ouvert.</translation>
    </message>
    <message id="notebook.replaced.banner">
        <source>Norvalle no longer saves to it: your latest changes are kept here, not saved.</source>
        <translation>Norvalle n'y enregistre plus rien : vos dernières modifications sont gardées ici, sans être enregistrées.</translation>
    </message>
    <message id="notebook.replaced.open">
        <source>Open the book now</source>
        <translation>Ouvrir le carnet maintenant</translation>
    </message>
    <message id="notebook.replaced.openTitle">
        <source>Open the book as it is now?</source>
        <translation>Ouvrir le carnet tel qu'il est maintenant ?</translation>
    </message>
    <message id="notebook.replaced.openMessage">
        <source>Norvalle reads the book in the folder %1 as it is now and shows what it holds.</source>
        <translation>Norvalle lit le carnet du dossier %1 tel qu'il est maintenant et affiche ce qu'il contient.</translation>
    </message>
    <message id="notebook.replaced.lost">
        <source>These changes are not in it and will be lost:</source>
        <translation>Ces modifications n'y sont pas et seront perdues :</translation>
    </message>
    <message id="notebook.replaced.keptAside">
        <source>These changes are not in it. They are kept aside in %1 and come back into the book at the next start:</source>
        <translation>Ces modifications n'y sont pas. Elles sont mises de côté dans %1 et reviendront dans le carnet au prochain démarrage :</translation>
    </message>
    <message id="notebook.kept.broughtBack">
        <source>%1 changes kept aside when your book was replaced are back in it.</source>
        <translation>%1 modifications mises de côté quand votre carnet a été remplacé y sont revenues.</translation>
    </message>
    <message id="notebook.kept.broughtBack.exactlyOne">
        <source>One change kept aside when your book was replaced is back in it.</source>
        <translation>Une modification mise de côté quand votre carnet a été remplacé y est revenue.</translation>
    </message>
    <message id="notebook.replaced.keep">
        <source>Keep my changes</source>
        <translation>Garder mes modifications</translation>
    </message>
    <message id="launch.wait.opens">
        <source>Norvalle opens as soon as it answers.</source>
        <translation>Norvalle s'ouvrira dès qu'il répondra.</translation>
    </message>
    <message id="launch.wait.endingCopy">
        <source>The copy of Norvalle you quit without waiting still waits for this disk. This one opens as soon as that copy has ended.</source>
        <translation>La copie de Norvalle que vous avez quittée sans attendre attend encore ce disque. Celle-ci s'ouvrira dès que cette copie sera terminée.</translation>
    </message>
    <message id="quit.wait.title">
        <source>Waiting for the disk</source>
        <translation>En attente du disque</translation>
    </message>
    <message id="quit.wait.book">
        <source>Waiting for the disk that holds your book (folder %1) to answer…</source>
        <translation>Norvalle attend que le disque qui contient votre carnet (dossier %1) réponde…</translation>
    </message>
    <message id="quit.wait.settings">
        <source>Waiting for the disk that holds your settings (folder %1) to answer…</source>
        <translation>Norvalle attend que le disque qui contient vos réglages (dossier %1) réponde…</translation>
    </message>
    <message id="quit.wait.calendars">
        <source>Waiting for the disk that holds your calendars (folder %1) to answer…</source>
        <translation>Norvalle attend que le disque qui contient vos agendas (dossier %1) réponde…</translation>
    </message>
    <message id="quit.wait.calendarsLoss">
        <source>If you quit anyway, the calendar copies being written now are written again at the next start.</source>
        <translation>Si vous quittez quand même, les copies d'agenda en cours d'écriture seront écrites à nouveau au prochain démarrage.</translation>
    </message>
    <message id="quit.wait.bookLoss">
        <source>If you quit anyway, the changes your book has not taken yet are lost.</source>
        <translation>Si vous quittez quand même, les modifications que votre carnet n'a pas encore reçues seront perdues.</translation>
    </message>
    <message id="quit.wait.bookKept">
        <source>If you quit anyway, the changes your book has not taken yet are kept in %1, on another disk, and come back into your book at the next start.</source>
        <translation>Si vous quittez quand même, les modifications que votre carnet n'a pas encore reçues sont gardées dans %1, sur un autre disque, et reviendront dans votre carnet au prochain démarrage.</translation>
    </message>
    <message id="quit.wait.bookLost">
        <source>No other disk could keep the changes your book has not taken yet. If you quit anyway, these are lost:</source>
        <translation>Aucun autre disque n'a pu garder les modifications que votre carnet n'a pas encore reçues. Si vous quittez quand même, celles-ci seront perdues :</translation>
    </message>
    <message id="quit.wait.settingsLoss">
        <source>If you quit anyway, the latest changes to your settings are lost.</source>
        <translation>Si vous quittez quand même, les dernières modifications de vos réglages seront perdues.</translation>
    </message>
    <message id="quit.wait.bothLoss">
        <source>If you quit anyway, the changes your book and your settings have not taken yet are lost.</source>
        <translation>Si vous quittez quand même, les modifications que votre carnet et vos réglages n'ont pas encore reçues seront perdues.</translation>
    </message>
    <message id="quit.wait.quitAnyway">
        <source>Quit anyway</source>
        <translation>Quitter quand même</translation>
    </message>
    <message id="quit.wait.stay">
        <source>Don't quit</source>
        <translation>Ne pas quitter</translation>
    </message>
    <message id="quit.calendars.title">
        <source>Some calendar changes are not written yet</source>
        <translation>Des modifications d'agenda ne sont pas encore écrites</translation>
    </message>
    <message id="quit.calendars.message">
        <source>These changes have not reached your calendars yet:</source>
        <translation>Ces modifications ne sont pas encore arrivées dans vos agendas :</translation>
    </message>
    <message id="quit.calendars.line">
        <source>“%1” in %2</source>
        <translation>« %1 » dans %2</translation>
    </message>
    <message id="quit.calendars.removal">
        <source>A removal in %1</source>
        <translation>Une suppression dans %1</translation>
    </message>
    <message id="quit.calendars.move">
        <source>The move of “%1” in %2</source>
        <translation>Le déplacement de « %1 » dans %2</translation>
    </message>
    <message id="quit.calendars.unnamed">
        <source>Changes in %1</source>
        <translation>Des modifications dans %1</translation>
    </message>
    <message id="quit.calendars.others">
        <source>%1 other calendar changes</source>
        <translation>%1 autres modifications d'agenda</translation>
    </message>
    <message id="quit.calendars.others.exactlyOne">
        <source>One other calendar change</source>
        <translation>Une autre modification d'agenda</translation>
    </message>
    <message id="quit.calendars.kept">
        <source>They are kept: they are written at the next start, or as soon as the calendar takes them if you stay.</source>
        <translation>Elles sont gardées : elles seront écrites au prochain démarrage, ou dès que l'agenda les acceptera si vous restez.</translation>
    </message>
    <message id="quit.calendars.quit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="quit.calendars.stay">
        <source>Stay</source>
        <translation>Rester</translation>
    </message>
</context>
</TS>
