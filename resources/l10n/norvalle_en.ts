<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message id=" · ">
        <source> · </source>
        <translation> · </translation>
    </message>
    <message id="about.credits">
        <source>Made with care by the %1 team.</source>
        <translation>Made with care by the %1 team.</translation>
    </message>
    <message id="account.birthdays">
        <source>Birthdays</source>
        <translation>Birthdays</translation>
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
        <translation>Subscriptions</translation>
    </message>
    <message id="account.thisDevice">
        <source>On this computer</source>
        <translation>On this computer</translation>
    </message>
    <message id="account.unnamed">
        <source>Unnamed account</source>
        <translation>Unnamed account</translation>
    </message>
    <message id="accountHelp.birthdays">
        <source>Your contacts' birthdays, read only.</source>
        <translation>Your contacts' birthdays, read only.</translation>
    </message>
    <message id="accountHelp.exchange">
        <source>An Exchange account, often a work one.</source>
        <translation>An Exchange account, often a work one.</translation>
    </message>
    <message id="accountHelp.google">
        <source>A Google calendar synchronised on this computer.</source>
        <translation>A Google calendar synchronised on this computer.</translation>
    </message>
    <message id="accountHelp.iCloud">
        <source>An iCloud calendar synchronised on this computer.</source>
        <translation>An iCloud calendar synchronised on this computer.</translation>
    </message>
    <message id="accountHelp.other">
        <source>Another calendar account on this computer.</source>
        <translation>Another calendar account on this computer.</translation>
    </message>
    <message id="accountHelp.subscribed">
        <source>A calendar you subscribe to, read only.</source>
        <translation>A calendar you subscribe to, read only.</translation>
    </message>
    <message id="accountHelp.thisDevice">
        <source>Calendars kept only on this computer.</source>
        <translation>Calendars kept only on this computer.</translation>
    </message>
    <message id="action.alreadyDone">
        <source>Already done</source>
        <translation>Already done</translation>
    </message>
    <message id="action.cancelAppointment">
        <source>Cancel the appointment</source>
        <translation>Cancel the appointment</translation>
    </message>
    <message id="action.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="action.done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="action.notDone">
        <source>Not done after all</source>
        <translation>Not done after all</translation>
    </message>
    <message id="action.skip">
        <source>Skip this time</source>
        <translation>Skip this time</translation>
    </message>
    <message id="action.unplan">
        <source>Unplan</source>
        <translation>Unplan</translation>
    </message>
    <message id="add.addTyped">
        <source>Add “%1”</source>
        <translation>Add “%1”</translation>
    </message>
    <message id="add.appointmentNo">
        <source>No, I do it myself</source>
        <translation>No, I do it myself</translation>
    </message>
    <message id="add.appointmentQuestion">
        <source>Does it need an appointment?</source>
        <translation>Does it need an appointment?</translation>
    </message>
    <message id="add.appointmentYes">
        <source>Yes, it needs booking</source>
        <translation>Yes, it needs booking</translation>
    </message>
    <message id="add.assistCheckGuesses">
        <source>Check the marked answers.</source>
        <translation>Check the marked answers.</translation>
    </message>
    <message id="add.assistDone">
        <source>Form filled in.</source>
        <translation>Form filled in.</translation>
    </message>
    <message id="add.assistDoneGuesses">
        <source>Form filled in; check the marked answers.</source>
        <translation>Form filled in; check the marked answers.</translation>
    </message>
    <message id="add.assistGuess">
        <source>Guessed answer, please check</source>
        <translation>Guessed answer, please check</translation>
    </message>
    <message id="add.assistOffer">
        <source>This looks like “%1”.</source>
        <translation>This looks like “%1”.</translation>
    </message>
    <message id="add.assistOwnInstead">
        <source>Keep my own version</source>
        <translation>Keep my own version</translation>
    </message>
    <message id="add.assistRecognized">
        <source>Recognised: %1.</source>
        <translation>Recognised: %1.</translation>
    </message>
    <message id="add.assistTakeOffer">
        <source>Use the template</source>
        <translation>Use the template</translation>
    </message>
    <message id="add.assistWorking">
        <source>Reading the sentence…</source>
        <translation>Reading the sentence…</translation>
    </message>
    <message id="add.back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="add.button">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="add.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="add.choose">
        <source>Add a thing to follow or an event</source>
        <translation>Add a thing to follow or an event</translation>
    </message>
    <message id="add.dateOutOfRange">
        <source>This date is too far away to be saved.</source>
        <translation>This date is too far away to be saved.</translation>
    </message>
    <message id="add.dueDateHelp">
        <source>The day by which it should be done.</source>
        <translation>The day by which it should be done.</translation>
    </message>
    <message id="add.dueQuestion">
        <source>By when?</source>
        <translation>By when?</translation>
    </message>
    <message id="add.every">
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message id="add.filterAll">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="add.forMe">
        <source>Me</source>
        <translation>Me</translation>
    </message>
    <message id="add.forWhomPlaceholder">
        <source>First name</source>
        <translation>First name</translation>
    </message>
    <message id="add.forWhomQuestion">
        <source>For whom?</source>
        <translation>For whom?</translation>
    </message>
    <message id="add.howOften">
        <source>How often?</source>
        <translation>How often?</translation>
    </message>
    <message id="add.intro">
        <source>Pick a template or describe the thing in one sentence.</source>
        <translation>Pick a template or describe the thing in one sentence.</translation>
    </message>
    <message id="add.kindMenu">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="add.newContact">
        <source>New contact…</source>
        <translation>New contact…</translation>
    </message>
    <message id="add.newContactGroup">
        <source>Add to the group %1</source>
        <translation>Add to the group %1</translation>
    </message>
    <message id="add.newTitle">
        <source>New thing to follow</source>
        <translation>New thing to follow</translation>
    </message>
    <message id="add.noMatch">
        <source>Nothing matches “%1”.</source>
        <translation>Nothing matches “%1”.</translation>
    </message>
    <message id="add.note">
        <source>Start from a template; everything stays editable.</source>
        <translation>Start from a template; everything stays editable.</translation>
    </message>
    <message id="add.noteHelp">
        <source>An address, a number, what to bring…</source>
        <translation>An address, a number, what to bring…</translation>
    </message>
    <message id="add.notePlaceholder">
        <source>Shown on the thing's card.</source>
        <translation>Shown on the thing's card.</translation>
    </message>
    <message id="add.noteQuestion">
        <source>A note?</source>
        <translation>A note?</translation>
    </message>
    <message id="add.other">
        <source>Something else…</source>
        <translation>Something else…</translation>
    </message>
    <message id="add.previewBefore">
        <source>Due by %1.</source>
        <translation>Due by %1.</translation>
    </message>
    <message id="add.previewLateAppointment">
        <source>Appointment late since %1.</source>
        <translation>Appointment late since %1.</translation>
    </message>
    <message id="add.previewLateTask">
        <source>Late since %1.</source>
        <translation>Late since %1.</translation>
    </message>
    <message id="add.previewNowAppointment">
        <source>Time to book it now.</source>
        <translation>Time to book it now.</translation>
    </message>
    <message id="add.previewNowTask">
        <source>Time to do it now.</source>
        <translation>Time to do it now.</translation>
    </message>
    <message id="add.previewRemind">
        <source>Reminder from %1.</source>
        <translation>Reminder from %1.</translation>
    </message>
    <message id="add.previewRemindAppointment">
        <source>Reminder to book from %1.</source>
        <translation>Reminder to book from %1.</translation>
    </message>
    <message id="add.recurs">
        <source>Does it come back?</source>
        <translation>Does it come back?</translation>
    </message>
    <message id="add.recursNo">
        <source>No, just once</source>
        <translation>No, just once</translation>
    </message>
    <message id="add.recursYes">
        <source>Yes, regularly</source>
        <translation>Yes, regularly</translation>
    </message>
    <message id="add.rhythmOther">
        <source>Other rhythm…</source>
        <translation>Other rhythm…</translation>
    </message>
    <message id="add.save">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="add.searchPrompt">
        <source>Search the templates</source>
        <translation>Search the templates</translation>
    </message>
    <message id="add.searchPromptAssist">
        <source>Search or type a sentence</source>
        <translation>Search or type a sentence</translation>
    </message>
    <message id="add.season">
        <source>From %1 to %2</source>
        <translation>From %1 to %2</translation>
    </message>
    <message id="add.spanMonths">
        <source>%1 months</source>
        <translation>%1 months</translation>
    </message>
    <message id="add.spanMonths.exactlyOne">
        <source>1 month</source>
        <translation>1 month</translation>
    </message>
    <message id="add.spanWeeks">
        <source>%1 weeks</source>
        <translation>%1 weeks</translation>
    </message>
    <message id="add.spanWeeks.exactlyOne">
        <source>1 week</source>
        <translation>1 week</translation>
    </message>
    <message id="add.spanYears">
        <source>%1 years</source>
        <translation>%1 years</translation>
    </message>
    <message id="add.spanYears.exactlyOne">
        <source>1 year</source>
        <translation>1 year</translation>
    </message>
    <message id="add.title">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="add.unitDays">
        <source>days</source>
        <translation>days</translation>
    </message>
    <message id="add.unitMonths">
        <source>months</source>
        <translation>months</translation>
    </message>
    <message id="add.unitWeeks">
        <source>weeks</source>
        <translation>weeks</translation>
    </message>
    <message id="add.unitYears">
        <source>years</source>
        <translation>years</translation>
    </message>
    <message id="add.validUntil">
        <source>Valid until</source>
        <translation>Valid until</translation>
    </message>
    <message id="add.waitDays">
        <source>%1 days</source>
        <translation>%1 days</translation>
    </message>
    <message id="add.waitDays.exactlyOne">
        <source>1 day</source>
        <translation>1 day</translation>
    </message>
    <message id="add.waitHelp">
        <source>The usual wait between calling and the appointment.</source>
        <translation>The usual wait between calling and the appointment.</translation>
    </message>
    <message id="add.waitMonths">
        <source>%1 months</source>
        <translation>%1 months</translation>
    </message>
    <message id="add.waitMonths.exactlyOne">
        <source>1 month</source>
        <translation>1 month</translation>
    </message>
    <message id="add.waitQuestion">
        <source>How long is the wait for an appointment?</source>
        <translation>How long is the wait for an appointment?</translation>
    </message>
    <message id="add.waitWeeks">
        <source>%1 weeks</source>
        <translation>%1 weeks</translation>
    </message>
    <message id="add.waitWeeks.exactlyOne">
        <source>1 week</source>
        <translation>1 week</translation>
    </message>
    <message id="add.waitYear">
        <source>1 year</source>
        <translation>1 year</translation>
    </message>
    <message id="add.whatPlaceholder">
        <source>For example: dentist</source>
        <translation>For example: dentist</translation>
    </message>
    <message id="add.whatQuestion">
        <source>What?</source>
        <translation>What?</translation>
    </message>
    <message id="add.whenAsap">
        <source>As soon as possible</source>
        <translation>As soon as possible</translation>
    </message>
    <message id="add.whenBefore">
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message id="add.whenLastAgo">
        <source>Last time, ago</source>
        <translation>Last time, ago</translation>
    </message>
    <message id="add.whenLastOn">
        <source>Last time, on</source>
        <translation>Last time, on</translation>
    </message>
    <message id="add.whenWithin">
        <source>Within</source>
        <translation>Within</translation>
    </message>
    <message id="agenda.busy">
        <source>Busy</source>
        <translation>Busy</translation>
    </message>
    <message id="agenda.connectBody">
        <source>Norvalle can show your events beside what needs doing.</source>
        <translation>Norvalle can show your events beside what needs doing.</translation>
    </message>
    <message id="agenda.connectButton">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="agenda.connectTitle">
        <source>Connect your calendars</source>
        <translation>Connect your calendars</translation>
    </message>
    <message id="agenda.copiesWaiting">
        <source>Your changes to it are not written yet: they will be written as soon as it can be written again.</source>
        <translation>Your changes to it are not written yet: they will be written as soon as it can be written again.</translation>
    </message>
    <message id="agenda.copiesWaiting.away">
        <source>The calendar “%1” cannot be reached: its folder is missing or empty (%2). Connect the drive or the network share that holds it: its appointments are written as soon as it is back.</source>
        <translation>The calendar “%1” cannot be reached: its folder is missing or empty (%2). Connect the drive or the network share that holds it: its appointments are written as soon as it is back.</translation>
    </message>
    <message id="agenda.copiesWaiting.failed">
        <source>Norvalle could not write in the calendar “%1” (folder %2). Check the disk and the folder.</source>
        <translation>Norvalle could not write in the calendar “%1” (folder %2). Check the disk and the folder.</translation>
    </message>
    <message id="agenda.copiesWaiting.diskFull">
        <source>The disk that holds the calendar “%1” (folder %2) is full. Free some space on it.</source>
        <translation>The disk that holds the calendar “%1” (folder %2) is full. Free some space on it.</translation>
    </message>
    <message id="agenda.copiesWaiting.quotaFull">
        <source>Your quota on the disk that holds the calendar “%1” (folder %2) is used up. Free some space on it.</source>
        <translation>Your quota on the disk that holds the calendar “%1” (folder %2) is used up. Free some space on it.</translation>
    </message>
    <message id="agenda.copiesWaiting.readOnlyDevice">
        <source>The disk that holds the calendar “%1” (folder %2) is read-only. Make it writable.</source>
        <translation>The disk that holds the calendar “%1” (folder %2) is read-only. Make it writable.</translation>
    </message>
    <message id="agenda.copiesWaiting.inputOutputError">
        <source>The disk that holds the calendar “%1” (folder %2) reports read or write errors. Check the disk.</source>
        <translation>The disk that holds the calendar “%1” (folder %2) reports read or write errors. Check the disk.</translation>
    </message>
    <message id="agenda.copiesWaiting.folderNotWritable">
        <source>Norvalle cannot write in the folder of the calendar “%1” (%2). Make the folder writable for your account.</source>
        <translation>Norvalle cannot write in the folder of the calendar “%1” (%2). Make the folder writable for your account.</translation>
    </message>
    <message id="agenda.copiesWaiting.gone">
        <source>The calendar “%1” is no longer there (its folder was %2). Its appointments wait until it is back; to write them elsewhere, choose another main calendar in Settings → Agenda → Main calendar.</source>
        <translation>The calendar “%1” is no longer there (its folder was %2). Its appointments wait until it is back; to write them elsewhere, choose another main calendar in Settings → Agenda → Main calendar.</translation>
    </message>
    <message id="agenda.demoNote">
        <source>Meanwhile, here is a sample week.</source>
        <translation>Meanwhile, here is a sample week.</translation>
    </message>
    <message id="agenda.denied">
        <source>Calendar access was refused.</source>
        <translation>Calendar access was refused.</translation>
    </message>
    <message id="agenda.firstCalendar">
        <source>Personal</source>
        <translation>Personal</translation>
    </message>
    <message id="agenda.floatingLane">
        <source>Ongoing</source>
        <translation>Ongoing</translation>
    </message>
    <message id="agenda.floatingLaneFold">
        <source>Fold</source>
        <translation>Fold</translation>
    </message>
    <message id="agenda.floatingLaneUnfold">
        <source>Unfold</source>
        <translation>Unfold</translation>
    </message>
    <message id="agenda.floatingLateMark">
        <source>Late since before this period</source>
        <translation>Late since before this period</translation>
    </message>
    <message id="agenda.floatingOpenMark">
        <source>Started before this period</source>
        <translation>Started before this period</translation>
    </message>
    <message id="agenda.loading">
        <source>Reading your calendars…</source>
        <translation>Reading your calendars…</translation>
    </message>
    <message id="agenda.loadingHelp">
        <source>This period's events show as soon as they are read.</source>
        <translation>This period's events show as soon as they are read.</translation>
    </message>
    <message id="agenda.modeDay">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="agenda.modeMonth">
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message id="agenda.modeWeek">
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message id="agenda.modeYear">
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message id="agenda.more">
        <source>%1 more</source>
        <translation>%1 more</translation>
    </message>
    <message id="agenda.moreCompact">
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message id="agenda.moreFloating">
        <source>%1 more</source>
        <translation>%1 more</translation>
    </message>
    <message id="agenda.moreFloating.exactlyOne">
        <source>1 more</source>
        <translation>1 more</translation>
    </message>
    <message id="agenda.openSettings">
        <source>Open settings</source>
        <translation>Open settings</translation>
    </message>
    <message id="agenda.phrase.both">
        <source>%1 and %2.</source>
        <translation>%1 and %2.</translation>
    </message>
    <message id="agenda.phrase.late">
        <source>%1 late</source>
        <translation>%1 late</translation>
    </message>
    <message id="agenda.phrase.late.exactlyOne">
        <source>1 late</source>
        <translation>1 late</translation>
    </message>
    <message id="agenda.phrase.next">
        <source>Next: %1, %2.</source>
        <translation>To place next: %1, %2.</translation>
    </message>
    <message id="agenda.phrase.none">
        <source>Nothing to place.</source>
        <translation>Nothing to place.</translation>
    </message>
    <message id="agenda.phrase.toPlace">
        <source>%1 things to place</source>
        <translation>%1 things to place</translation>
    </message>
    <message id="agenda.phrase.toPlace.exactlyOne">
        <source>1 thing to place</source>
        <translation>1 thing to place</translation>
    </message>
    <message id="agenda.today">
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message id="agenda.weekNumber">
        <source>Week %1</source>
        <translation>Week %1</translation>
    </message>
    <message id="agenda.weekRange">
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message id="alreadyDone.date">
        <source>Done on</source>
        <translation>Done on</translation>
    </message>
    <message id="alreadyDone.title">
        <source>When did you do it?</source>
        <translation>When did you do it?</translation>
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
        <translation>Account</translation>
    </message>
    <message id="backup.activate">
        <source>Turn on backup</source>
        <translation>Turn on backup</translation>
    </message>
    <message id="backup.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="backup.code.field">
        <source>Code received</source>
        <translation>Code received</translation>
    </message>
    <message id="backup.code.otherAddress">
        <source>Use another address</source>
        <translation>Use another address</translation>
    </message>
    <message id="backup.code.resend">
        <source>Send the code again</source>
        <translation>Send the code again</translation>
    </message>
    <message id="backup.code.sent">
        <source>A code was sent to %1. It stays valid for %2 minutes.</source>
        <translation>A code was sent to %1. It stays valid for %2 minutes.</translation>
    </message>
    <message id="backup.code.spam">
        <source>Nothing yet? Look in your spam folder.</source>
        <translation>Nothing yet? Look in your spam folder.</translation>
    </message>
    <message id="backup.code.verify">
        <source>Verify</source>
        <translation>Verify</translation>
    </message>
    <message id="backup.deleteAccount.scheduled">
        <source>Your account will be deleted on %1.</source>
        <translation>Your account will be deleted on %1.</translation>
    </message>
    <message id="backup.deleteAccount.wrongPassword">
        <source>Wrong password.</source>
        <translation>Wrong password.</translation>
    </message>
    <message id="backup.devices.lastSync">
        <source>Last synchronised %1</source>
        <translation>Last synchronised %1</translation>
    </message>
    <message id="backup.devices.never">
        <source>Never synchronised</source>
        <translation>Never synchronised</translation>
    </message>
    <message id="backup.devices.remove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="backup.devices.removeConfirm">
        <source>Remove the device</source>
        <translation>Remove the device</translation>
    </message>
    <message id="backup.devices.removeMessage">
        <source>This device will no longer receive your data. It can join the account again by signing in.</source>
        <translation>This device will no longer receive your data. It can join the account again by signing in.</translation>
    </message>
    <message id="backup.devices.removeTitle">
        <source>Remove “%1”?</source>
        <translation>Remove “%1”?</translation>
    </message>
    <message id="backup.devices.thisDevice">
        <source>This device</source>
        <translation>This device</translation>
    </message>
    <message id="backup.devices.unavailable">
        <source>The device list is unavailable at the moment.</source>
        <translation>The device list is unavailable at the moment.</translation>
    </message>
    <message id="backup.disable">
        <source>Turn off…</source>
        <translation>Turn off…</translation>
    </message>
    <message id="backup.disable.confirm">
        <source>Turn off and keep my data here</source>
        <translation>Turn off and keep my data here</translation>
    </message>
    <message id="backup.disable.erase">
        <source>Turn off and erase this device</source>
        <translation>Turn off and erase this device</translation>
    </message>
    <message id="backup.disable.message">
        <source>Your data stays in the backup. You can keep it on this device too, or erase it here.</source>
        <translation>Your data stays in the backup. You can keep it on this device too, or erase it here.</translation>
    </message>
    <message id="backup.disable.title">
        <source>Turn off backup?</source>
        <translation>Turn off backup?</translation>
    </message>
    <message id="backup.email.field">
        <source>Email address</source>
        <translation>Email address</translation>
    </message>
    <message id="backup.email.send">
        <source>Send me a code</source>
        <translation>Send me a code</translation>
    </message>
    <message id="backup.email.title">
        <source>Your email address</source>
        <translation>Your email address</translation>
    </message>
    <message id="backup.erase.confirm">
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message id="backup.erase.failed">
        <source>The data on this device could not be erased: it is still on this device.</source>
        <translation>The data on this device could not be erased: it is still on this device.</translation>
    </message>
    <message id="backup.erase.title">
        <source>Erase the data on this device?</source>
        <translation>Erase the data on this device?</translation>
    </message>
    <message id="backup.erase.unsent">
        <source>Some changes could not be sent and will be lost.</source>
        <translation>Some changes could not be sent and will be lost.</translation>
    </message>
    <message id="backup.eraseSafe.confirm">
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message id="backup.eraseSafe.message">
        <source>Everything is backed up. Your data stays in your account.</source>
        <translation>Everything is backed up. Your data stays in your account.</translation>
    </message>
    <message id="backup.eraseSafe.title">
        <source>Erase the data on this device?</source>
        <translation>Erase the data on this device?</translation>
    </message>
    <message id="backup.error.accountExists">
        <source>An account already exists with this address.</source>
        <translation>An account already exists with this address.</translation>
    </message>
    <message id="backup.error.badAddress">
        <source>This email address is not valid.</source>
        <translation>This email address is not valid.</translation>
    </message>
    <message id="backup.error.codeAttempts">
        <source>Too many attempts. Ask for a new code.</source>
        <translation>Too many attempts. Ask for a new code.</translation>
    </message>
    <message id="backup.error.codeExpired">
        <source>This code has expired: it is only valid for %1 minutes.</source>
        <translation>This code has expired: it is only valid for %1 minutes.</translation>
    </message>
    <message id="backup.error.codeInvalid">
        <source>This code is not right.</source>
        <translation>This code is not right.</translation>
    </message>
    <message id="backup.error.credentialsInvalid">
        <source>Wrong address or password.</source>
        <translation>Wrong address or password.</translation>
    </message>
    <message id="backup.error.keychain">
        <source>Your sign-in could not be kept in the system keyring. Unlock the keyring and try again.</source>
        <translation>Your sign-in could not be kept in the system keyring. Unlock the keyring and try again.</translation>
    </message>
    <message id="backup.error.network">
        <source>Cannot reach the service. Check the connection.</source>
        <translation>Cannot reach the service. Check the connection.</translation>
    </message>
    <message id="backup.error.passwordInvalid">
        <source>The password must be %1 to %2 characters long.</source>
        <translation>The password must be %1 to %2 characters long.</translation>
    </message>
    <message id="backup.error.rateLimited">
        <source>Too many requests. Try again in a moment.</source>
        <translation>Too many requests. Try again in a moment.</translation>
    </message>
    <message id="backup.error.server">
        <source>The service ran into a problem. Try again later.</source>
        <translation>The service ran into a problem. Try again later.</translation>
    </message>
    <message id="backup.error.signupInvalid">
        <source>The sign-up has expired. Please start again.</source>
        <translation>The sign-up has expired. Please start again.</translation>
    </message>
    <message id="backup.intro">
        <source>Backup keeps a copy of your book in your account and shares it between your devices.</source>
        <translation>Backup keeps a copy of your book in your account and shares it between your devices.</translation>
    </message>
    <message id="backup.login.forgot">
        <source>Forgot your password?</source>
        <translation>Forgot your password?</translation>
    </message>
    <message id="backup.login.intro">
        <source>Sign in to your backup account.</source>
        <translation>Sign in to your backup account.</translation>
    </message>
    <message id="backup.login.noAccount">
        <source>No account yet?</source>
        <translation>No account yet?</translation>
    </message>
    <message id="backup.login.password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="backup.login.submit">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="backup.manageAccount">
        <source>Manage account</source>
        <translation>Manage account</translation>
    </message>
    <message id="backup.manageAccountHelp">
        <source>Changing your password or deleting the account is done on the account site.</source>
        <translation>Changing your password or deleting the account is done on the account site.</translation>
    </message>
    <message id="backup.manageAccountHelpSite">
        <source>The site opens in your browser.</source>
        <translation>The site opens in your browser.</translation>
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
        <translation>%1 events</translation>
    </message>
    <message id="backup.massDeletion.events.exactlyOne">
        <source>1 event</source>
        <translation>1 event</translation>
    </message>
    <message id="backup.massDeletion.message">
        <source>You are about to delete %1 from the backup. Is that intended?</source>
        <translation>You are about to delete %1 from the backup. Is that intended?</translation>
    </message>
    <message id="backup.massDeletion.others">
        <source>%1 other items</source>
        <translation>%1 other items</translation>
    </message>
    <message id="backup.massDeletion.others.exactlyOne">
        <source>1 other item</source>
        <translation>1 other item</translation>
    </message>
    <message id="backup.massDeletion.putBack">
        <source>Put everything back</source>
        <translation>Put everything back</translation>
    </message>
    <message id="backup.massDeletion.send">
        <source>Delete anyway</source>
        <translation>Delete anyway</translation>
    </message>
    <message id="backup.massDeletion.things">
        <source>%1 things</source>
        <translation>%1 things</translation>
    </message>
    <message id="backup.massDeletion.things.exactlyOne">
        <source>1 thing</source>
        <translation>1 thing</translation>
    </message>
    <message id="backup.massDeletion.title">
        <source>Many deletions</source>
        <translation>Many deletions</translation>
    </message>
    <message id="backup.newsConsent">
        <source>Receive news about Norvalle</source>
        <translation>Receive news about Norvalle</translation>
    </message>
    <message id="backup.newsConsentHelp">
        <source>A few emails a year at most. Unsubscribe in one click.</source>
        <translation>A few emails a year at most. Unsubscribe in one click.</translation>
    </message>
    <message id="backup.offer.accept">
        <source>Turn on backup</source>
        <translation>Turn on backup</translation>
    </message>
    <message id="backup.offer.decline">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="backup.offer.declineForGood">
        <source>Don't ask again</source>
        <translation>Don't ask again</translation>
    </message>
    <message id="backup.offer.text">
        <source>Your book exists only on this device. A backup protects it and brings it to your other devices.</source>
        <translation>Your book exists only on this device. A backup protects it and brings it to your other devices.</translation>
    </message>
    <message id="backup.offer.title">
        <source>Back up your book?</source>
        <translation>Back up your book?</translation>
    </message>
    <message id="backup.otherAccount.empty">
        <source>Start from that account's data</source>
        <translation>Start from that account's data</translation>
    </message>
    <message id="backup.otherAccount.keep">
        <source>Keep my book</source>
        <translation>Keep my book</translation>
    </message>
    <message id="backup.otherAccount.message">
        <source>This book was backed up in the account %1. You are now signing in to %2.</source>
        <translation>This book was backed up in the account %1. You are now signing in to %2.</translation>
    </message>
    <message id="backup.otherAccount.title">
        <source>Another account</source>
        <translation>Another account</translation>
    </message>
    <message id="backup.password.chooseIntro">
        <source>Choose a password for %1: at least %2 characters.</source>
        <translation>Choose a password for %1: at least %2 characters.</translation>
    </message>
    <message id="backup.password.chooseTitle">
        <source>Choose a password</source>
        <translation>Choose a password</translation>
    </message>
    <message id="backup.password.create">
        <source>Create the account</source>
        <translation>Create the account</translation>
    </message>
    <message id="backup.password.existingIntro">
        <source>Enter the password of the account %1.</source>
        <translation>Enter the password of the account %1.</translation>
    </message>
    <message id="backup.password.existingTitle">
        <source>Your password</source>
        <translation>Your password</translation>
    </message>
    <message id="backup.privacy">
        <source>Your data travels over an encrypted connection and is used only for you. The service stores it without further encryption.</source>
        <translation>Your data travels over an encrypted connection and is used only for you. The service stores it without further encryption.</translation>
    </message>
    <message id="backup.reconnect">
        <source>Reconnect</source>
        <translation>Reconnect</translation>
    </message>
    <message id="backup.recovery.reminder">
        <source>Reconnect to the backup</source>
        <translation>Reconnect to the backup</translation>
    </message>
    <message id="backup.recovery.reminderBefore">
        <source>Check the Norvalle backup</source>
        <translation>Check the Norvalle backup</translation>
    </message>
    <message id="backup.returning">
        <source>Bring back my book</source>
        <translation>Bring back my book</translation>
    </message>
    <message id="backup.returningText">
        <source>Sign in to bring back the things you follow.</source>
        <translation>Sign in to bring back the things you follow.</translation>
    </message>
    <message id="backup.returningTitle">
        <source>Used Norvalle before?</source>
        <translation>Used Norvalle before?</translation>
    </message>
    <message id="backup.signin.confirmJoin">
        <source>Join the account</source>
        <translation>Join the account</translation>
    </message>
    <message id="backup.signin.confirmMessage">
        <source>This code signs this device in to the account %1. Its backup will be synced with this device.</source>
        <translation>This code signs this device in to the account %1. Its backup will be synced with this device.</translation>
    </message>
    <message id="backup.signin.confirmTitle">
        <source>Join this account?</source>
        <translation>Join this account?</translation>
    </message>
    <message id="backup.signin.email">
        <source>Sign in with email and password</source>
        <translation>Sign in with email and password</translation>
    </message>
    <message id="backup.signin.errorExpired">
        <source>This code has expired: it is only valid for %1 minutes.</source>
        <translation>This code has expired: it is only valid for %1 minutes.</translation>
    </message>
    <message id="backup.signin.errorInvalid">
        <source>This code is not valid.</source>
        <translation>This code is not valid.</translation>
    </message>
    <message id="backup.signin.field">
        <source>Sign-in code</source>
        <translation>Sign-in code</translation>
    </message>
    <message id="backup.signin.intro">
        <source>Enter the code shown on your other device.</source>
        <translation>Enter the code shown on your other device.</translation>
    </message>
    <message id="backup.signin.open">
        <source>Sign in with a code</source>
        <translation>Sign in with a code</translation>
    </message>
    <message id="backup.signin.verify">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="backup.signup.intro">
        <source>Create an account to back up your book.</source>
        <translation>Create an account to back up your book.</translation>
    </message>
    <message id="backup.signup.open">
        <source>Create an account</source>
        <translation>Create an account</translation>
    </message>
    <message id="backup.signup.title">
        <source>New account</source>
        <translation>New account</translation>
    </message>
    <message id="backup.status.done">
        <source>Backed up %1.</source>
        <translation>Backed up %1.</translation>
    </message>
    <message id="backup.status.first">
        <source>First backup in progress…</source>
        <translation>First backup in progress…</translation>
    </message>
    <message id="backup.status.help">
        <source>Backup runs by itself after every change.</source>
        <translation>Backup runs by itself after every change.</translation>
    </message>
    <message id="backup.status.justNow">
        <source>Backed up just now.</source>
        <translation>Backed up just now.</translation>
    </message>
    <message id="backup.status.otherDevice">
        <source>On another device, sign in to the same account to get your book.</source>
        <translation>On another device, sign in to the same account to get your book.</translation>
    </message>
    <message id="backup.status.pausedTitle">
        <source>Backup paused</source>
        <translation>Backup paused</translation>
    </message>
    <message id="backup.status.syncing">
        <source>Synchronising…</source>
        <translation>Synchronising…</translation>
    </message>
    <message id="backup.status.title">
        <source>Backup on</source>
        <translation>Backup on</translation>
    </message>
    <message id="backup.status.update">
        <source>An update is needed: install the latest version of Norvalle with your package manager.</source>
        <translation>An update is needed: install the latest version of Norvalle with your package manager.</translation>
    </message>
    <message id="backup.stopped.accountDeleted">
        <source>The account was deleted.</source>
        <translation>The account was deleted.</translation>
    </message>
    <message id="backup.stopped.deviceRemoved">
        <source>This device was removed from the account.</source>
        <translation>This device was removed from the account.</translation>
    </message>
    <message id="backup.stopped.newDevice">
        <source>This book comes from another device. Sign in again to go on.</source>
        <translation>This book comes from another device. Sign in again to go on.</translation>
    </message>
    <message id="backup.stopped.signedOut">
        <source>You were signed out.</source>
        <translation>You were signed out.</translation>
    </message>
    <message id="backup.wizard.step">
        <source>Step %1 of %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="backup.wizard.title">
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message id="block.booked">
        <source>Appointment</source>
        <translation>Appointment</translation>
    </message>
    <message id="block.done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="block.ended">
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message id="block.moment">
        <source>Time for it</source>
        <translation>Time for it</translation>
    </message>
    <message id="block.planned">
        <source>Planned</source>
        <translation>Planned</translation>
    </message>
    <message id="book.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="book.date">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="book.place">
        <source>Place</source>
        <translation>Place</translation>
    </message>
    <message id="book.save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="book.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="book.title">
        <source>Appointment booked</source>
        <translation>Appointment booked</translation>
    </message>
    <message id="bookmark.add">
        <source>Bookmark</source>
        <translation>Bookmark</translation>
    </message>
    <message id="bookmark.marked">
        <source>Bookmarked</source>
        <translation>Bookmarked</translation>
    </message>
    <message id="bookmark.remove">
        <source>Remove bookmark</source>
        <translation>Remove bookmark</translation>
    </message>
    <message id="brand.guidePath">
        <source>/en/guide</source>
        <translation>/en/guide</translation>
    </message>
    <message id="brand.homePath">
        <source>/en/</source>
        <translation>/en/</translation>
    </message>
    <message id="brand.lanternsmithUrl">
        <source>https://www.lanternsmith.example/en/</source>
        <translation>https://www.lanternsmith.example/en/</translation>
    </message>
    <message id="card.book">
        <source>Enter the appointment</source>
        <translation>Enter the appointment</translation>
    </message>
    <message id="card.call">
        <source>To call</source>
        <translation>To call</translation>
    </message>
    <message id="card.callBy">
        <source>Call by %1 (%2)</source>
        <translation>Call by %1 (%2)</translation>
    </message>
    <message id="card.callByTomorrow">
        <source>Call by tomorrow, %1</source>
        <translation>Call by tomorrow, %1</translation>
    </message>
    <message id="card.callNow">
        <source>Call now</source>
        <translation>Call now</translation>
    </message>
    <message id="card.callToday">
        <source>Call today</source>
        <translation>Call today</translation>
    </message>
    <message id="card.callWhyNow">
        <source>With a wait of about %1, call now for an appointment before %2.</source>
        <translation>With a wait of about %1, call now for an appointment before %2.</translation>
    </message>
    <message id="card.callWhyWait">
        <source>Expect a wait of about %1 for an appointment.</source>
        <translation>Expect a wait of about %1 for an appointment.</translation>
    </message>
    <message id="card.chooseDay">
        <source>Choose a day</source>
        <translation>Choose a day</translation>
    </message>
    <message id="card.chooseDayAt">
        <source>Choose %1</source>
        <translation>Choose %1</translation>
    </message>
    <message id="card.chooseDayHint">
        <source>Pick a day, then a time if you like.</source>
        <translation>Pick a day, then a time if you like.</translation>
    </message>
    <message id="card.chooseDayTitle">
        <source>Which day?</source>
        <translation>Which day?</translation>
    </message>
    <message id="card.daysLeft">
        <source>%1 days left</source>
        <translation>%1 days left</translation>
    </message>
    <message id="card.deadline">
        <source>By %1 (%2)</source>
        <translation>By %1 (%2)</translation>
    </message>
    <message id="card.deadlinePassed">
        <source>Was due by %1</source>
        <translation>Was due by %1</translation>
    </message>
    <message id="card.deadlineToday">
        <source>Due today</source>
        <translation>Due today</translation>
    </message>
    <message id="card.deadlineTomorrow">
        <source>Due by tomorrow, %1</source>
        <translation>Due by tomorrow, %1</translation>
    </message>
    <message id="card.dragLabel">
        <source>Drag to the agenda</source>
        <translation>Drag to the agenda</translation>
    </message>
    <message id="card.dragLabelMove">
        <source>Drag to move</source>
        <translation>Drag to move</translation>
    </message>
    <message id="card.foldCallBy">
        <source>Call by %1</source>
        <translation>Call by %1</translation>
    </message>
    <message id="card.foldCallNow">
        <source>Call now</source>
        <translation>Call now</translation>
    </message>
    <message id="card.foldCallToday">
        <source>Call today</source>
        <translation>Call today</translation>
    </message>
    <message id="card.foldDoBy">
        <source>Do by %1</source>
        <translation>Do by %1</translation>
    </message>
    <message id="card.foldDoToday">
        <source>Do today</source>
        <translation>Do today</translation>
    </message>
    <message id="card.lastDone">
        <source>Last done: %1</source>
        <translation>Last done: %1</translation>
    </message>
    <message id="card.note">
        <source>Note: %1</source>
        <translation>Note: %1</translation>
    </message>
    <message id="category.car">
        <source>Car</source>
        <translation>Car</translation>
    </message>
    <message id="category.family">
        <source>Family</source>
        <translation>Family</translation>
    </message>
    <message id="category.health">
        <source>Health</source>
        <translation>Health</translation>
    </message>
    <message id="category.home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="category.other">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="category.papers">
        <source>Papers</source>
        <translation>Papers</translation>
    </message>
    <message id="complete.confirmMessage">
        <source>Done %1?</source>
        <translation>Done %1?</translation>
    </message>
    <message id="complete.confirmTitle">
        <source>Mark “%1” as done?</source>
        <translation>Mark “%1” as done?</translation>
    </message>
    <message id="contact.delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="contact.deleteConfirm">
        <source>Delete %1?</source>
        <translation>Delete %1?</translation>
    </message>
    <message id="contact.deleteMessage">
        <source>Their %1 things will be deleted too.</source>
        <translation>Their %1 things will be deleted too.</translation>
    </message>
    <message id="contact.deleteMessage.exactlyOne">
        <source>Their one thing will be deleted too.</source>
        <translation>Their one thing will be deleted too.</translation>
    </message>
    <message id="contact.deleteMessageNone">
        <source>No thing is linked to this contact.</source>
        <translation>No thing is linked to this contact.</translation>
    </message>
    <message id="contact.editTitle">
        <source>Edit contact</source>
        <translation>Edit contact</translation>
    </message>
    <message id="contact.firstName">
        <source>First name</source>
        <translation>First name</translation>
    </message>
    <message id="contact.groups">
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message id="contact.lastName">
        <source>Last name</source>
        <translation>Last name</translation>
    </message>
    <message id="contact.location">
        <source>Town</source>
        <translation>Town</translation>
    </message>
    <message id="contact.locationPlaceholder">
        <source>Where this person lives</source>
        <translation>Where this person lives</translation>
    </message>
    <message id="contact.newTitle">
        <source>New contact</source>
        <translation>New contact</translation>
    </message>
    <message id="contact.reminders">
        <source>Reminders</source>
        <translation>Reminders</translation>
    </message>
    <message id="contact.remindersDigest">
        <source>In the digest</source>
        <translation>In the digest</translation>
    </message>
    <message id="contact.remindersIndividual">
        <source>One by one</source>
        <translation>One by one</translation>
    </message>
    <message id="contact.remindersOff">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="contacts.add">
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message id="contacts.addFor">
        <source>Add a thing for %1</source>
        <translation>Add a thing for %1</translation>
    </message>
    <message id="contacts.addThing">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="contacts.all">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="contacts.emptyBody">
        <source>Add the people whose appointments you follow.</source>
        <translation>Add the people whose appointments you follow.</translation>
    </message>
    <message id="contacts.more">
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message id="contacts.more.exactlyOne">
        <source>and 1 more</source>
        <translation>and 1 more</translation>
    </message>
    <message id="contacts.noThing">
        <source>Nothing to follow yet.</source>
        <translation>Nothing to follow yet.</translation>
    </message>
    <message id="contacts.subtitle">
        <source>The people you follow things for.</source>
        <translation>The people you follow things for.</translation>
    </message>
    <message id="contacts.title">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="date.formatDay">
        <source>d</source>
        <translation>d</translation>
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
        <translation>y</translation>
    </message>
    <message id="date.typedNotADate">
        <source>Not a date. Type it as %1.</source>
        <translation>Not a date. Type it as %1.</translation>
    </message>
    <message id="date.typedTooEarly">
        <source>Earliest possible: %1.</source>
        <translation>Earliest possible: %1.</translation>
    </message>
    <message id="date.typedTooLate">
        <source>Latest possible: %1.</source>
        <translation>Latest possible: %1.</translation>
    </message>
    <message id="detail.forWhom">
        <source>For %1</source>
        <translation>For %1</translation>
    </message>
    <message id="done.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="done.confirm">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="done.confirmMessage">
        <source>“%1” will be marked as done on %2.</source>
        <translation>“%1” will be marked as done on %2.</translation>
    </message>
    <message id="done.confirmTitle">
        <source>Done?</source>
        <translation>Done?</translation>
    </message>
    <message id="drag.needsTimeGrid">
        <source>Switch to the day or week view to place “%1” at a time.</source>
        <translation>Switch to the day or week view to place “%1” at a time.</translation>
    </message>
    <message id="drag.nothingToPlace">
        <source>“%1” has nothing to place for now.</source>
        <translation>“%1” has nothing to place for now.</translation>
    </message>
    <message id="drop.ask.bookConfirm">
        <source>Enter the appointment</source>
        <translation>Enter the appointment</translation>
    </message>
    <message id="drop.ask.bookMessage">
        <source>Appointment %1.</source>
        <translation>Appointment %1.</translation>
    </message>
    <message id="drop.ask.bookTitle">
        <source>Appointment booked for “%1”?</source>
        <translation>Appointment booked for “%1”?</translation>
    </message>
    <message id="drop.ask.next">
        <source>It comes back in %1.</source>
        <translation>It comes back in %1.</translation>
    </message>
    <message id="drop.ask.nextDay">
        <source>It comes back on %1.</source>
        <translation>It comes back on %1.</translation>
    </message>
    <message id="drop.ask.once">
        <source>It will not come back afterwards.</source>
        <translation>It will not come back afterwards.</translation>
    </message>
    <message id="drop.ask.planConfirm">
        <source>Plan it</source>
        <translation>Plan it</translation>
    </message>
    <message id="drop.ask.planMessage">
        <source>Planned %1.</source>
        <translation>Planned %1.</translation>
    </message>
    <message id="drop.ask.planTitle">
        <source>Plan “%1”?</source>
        <translation>Plan “%1”?</translation>
    </message>
    <message id="drop.ask.then">
        <source>Then in %1.</source>
        <translation>Then in %1.</translation>
    </message>
    <message id="drop.ask.thenDay">
        <source>Then on %1.</source>
        <translation>Then on %1.</translation>
    </message>
    <message id="drop.book">
        <source>Appointment</source>
        <translation>Appointment</translation>
    </message>
    <message id="drop.complete">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="drop.done">
        <source>Done that day</source>
        <translation>Done that day</translation>
    </message>
    <message id="drop.plan">
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message id="drop.replan">
        <source>Plan again</source>
        <translation>Plan again</translation>
    </message>
    <message id="drop.reschedule">
        <source>Move the appointment</source>
        <translation>Move the appointment</translation>
    </message>
    <message id="drop.when">
        <source>%1 at %2</source>
        <translation>%1 at %2</translation>
    </message>
    <message id="edit.delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="edit.deleteConfirm">
        <source>Delete “%1”?</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message id="edit.deleteDoneHint">
        <source>To remove “%1” from the history, open %2.</source>
        <translation>To remove “%1” from the history, open %2.</translation>
    </message>
    <message id="edit.deleteMessage">
        <source>The thing and all its history will be deleted.</source>
        <translation>The thing and all its history will be deleted.</translation>
    </message>
    <message id="edit.deleteThingHint">
        <source>To delete “%1”, open %2, then %3.</source>
        <translation>To delete “%1”, open %2, then %3.</translation>
    </message>
    <message id="edit.lastTimeHelp">
        <source>Next times, use “%1” on the card.</source>
        <translation>Next times, use “%1” on the card.</translation>
    </message>
    <message id="edit.lastTimeQuestion">
        <source>When did you last do it?</source>
        <translation>When did you last do it?</translation>
    </message>
    <message id="edit.menu">
        <source>Edit…</source>
        <translation>Edit…</translation>
    </message>
    <message id="edit.save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="edit.saved">
        <source>“%1” saved.</source>
        <translation>“%1” saved.</translation>
    </message>
    <message id="edit.title">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="error.appointmentBeforeBooking">
        <source>The appointment cannot be before the day it was booked.</source>
        <translation>The appointment cannot be before the day it was booked.</translation>
    </message>
    <message id="error.completionInFuture">
        <source>You cannot mark something as done on a day still to come.</source>
        <translation>You cannot mark something as done on a day still to come.</translation>
    </message>
    <message id="error.invalidDate">
        <source>This date is not valid.</source>
        <translation>This date is not valid.</translation>
    </message>
    <message id="error.invalidState">
        <source>This action is no longer possible for this thing.</source>
        <translation>This action is no longer possible for this thing.</translation>
    </message>
    <message id="error.other">
        <source>Something went wrong.</source>
        <translation>Something went wrong.</translation>
    </message>
    <message id="event.allDay">
        <source>All day</source>
        <translation>All day</translation>
    </message>
    <message id="event.bookingFor">
        <source>Appointment for</source>
        <translation>Appointment for</translation>
    </message>
    <message id="event.calendar">
        <source>Calendar</source>
        <translation>Calendar</translation>
    </message>
    <message id="event.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="event.cancelled">
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message id="event.delete">
        <source>Delete event</source>
        <translation>Delete event</translation>
    </message>
    <message id="event.doubleClickHint">
        <source>Double-click to create an event</source>
        <translation>Double-click to create an event</translation>
    </message>
    <message id="event.editTitle">
        <source>Edit event</source>
        <translation>Edit event</translation>
    </message>
    <message id="event.end">
        <source>End</source>
        <translation>End</translation>
    </message>
    <message id="event.location">
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message id="event.moveInEditor">
        <source>This event repeats: change it in its calendar.</source>
        <translation>This event repeats: change it in its calendar.</translation>
    </message>
    <message id="event.newTitle">
        <source>New event</source>
        <translation>New event</translation>
    </message>
    <message id="event.readOnlyDamaged">
        <source>This event cannot be changed here: its file in the calendar %1 (%2) is damaged.</source>
        <translation>This event cannot be changed here: its file in the calendar %1 (%2) is damaged.</translation>
    </message>
    <message id="event.readOnlyLocked">
        <source>The calendar %1 is read only.</source>
        <translation>The calendar %1 is read only.</translation>
    </message>
    <message id="event.readOnlyRead">
        <source>The calendar %1 is only read here: Norvalle changes only the calendar chosen in Settings → Agenda → Main calendar.</source>
        <translation>The calendar %1 is only read here: Norvalle changes only the calendar chosen in Settings → Agenda → Main calendar.</translation>
    </message>
    <message id="event.repeats">
        <source>This event repeats</source>
        <translation>This event repeats</translation>
    </message>
    <message id="event.save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="event.saveFailed">
        <source>The event could not be saved.</source>
        <translation>The event could not be saved.</translation>
    </message>
    <message id="event.noTitle">
        <source>It has no title.</source>
        <translation>It has no title.</translation>
    </message>
    <message id="event.gone">
        <source>It is no longer in its calendar: another program may have changed or removed it.</source>
        <translation>It is no longer in its calendar: another program may have changed or removed it.</translation>
    </message>
    <message id="event.show">
        <source>Show event</source>
        <translation>Show event</translation>
    </message>
    <message id="event.spanFuture">
        <source>This and following</source>
        <translation>This and following</translation>
    </message>
    <message id="event.spanThis">
        <source>This one only</source>
        <translation>This one only</translation>
    </message>
    <message id="event.start">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="event.timeRange">
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message id="event.title">
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message id="event.viewTitle">
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message id="general.language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="general.languageHelp">
        <source>Norvalle's language, whatever the system's language is.</source>
        <translation>Norvalle's language, whatever the system's language is.</translation>
    </message>
    <message id="general.languageMac">
        <source>System language (%1)</source>
        <translation>System language (%1)</translation>
    </message>
    <message id="general.languageNextLaunch">
        <source>The new language applies at the next launch.</source>
        <translation>The new language applies at the next launch.</translation>
    </message>
    <message id="general.languageRelaunch">
        <source>Relaunch</source>
        <translation>Relaunch</translation>
    </message>
    <message id="general.updates">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="general.updatesCheck">
        <source>Check for updates automatically</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message id="general.updatesDownload">
        <source>Download updates automatically</source>
        <translation>Download updates automatically</translation>
    </message>
    <message id="general.updatesHelp">
        <source>On Linux, updates come through the package manager.</source>
        <translation>On Linux, updates come through the package manager.</translation>
    </message>
    <message id="group.delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="group.deleteConfirm">
        <source>Delete the group %1?</source>
        <translation>Delete the group %1?</translation>
    </message>
    <message id="group.deleteMessage">
        <source>The group's things will be deleted too. The contacts stay.</source>
        <translation>The group's things will be deleted too. The contacts stay.</translation>
    </message>
    <message id="group.editTitle">
        <source>Edit group</source>
        <translation>Edit group</translation>
    </message>
    <message id="group.family">
        <source>Family</source>
        <translation>Family</translation>
    </message>
    <message id="group.members">
        <source>Members</source>
        <translation>Members</translation>
    </message>
    <message id="group.name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="group.namePlaceholder">
        <source>For example: neighbours</source>
        <translation>For example: neighbours</translation>
    </message>
    <message id="group.newTitle">
        <source>New group</source>
        <translation>New group</translation>
    </message>
    <message id="group.noContact">
        <source>Add some contacts first.</source>
        <translation>Add some contacts first.</translation>
    </message>
    <message id="group.work">
        <source>Work</source>
        <translation>Work</translation>
    </message>
    <message id="groups.add">
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message id="groups.noMember">
        <source>No members</source>
        <translation>No members</translation>
    </message>
    <message id="groups.title">
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message id="menu.about">
        <source>&amp;About Norvalle</source>
        <translation>&amp;About Norvalle</translation>
    </message>
    <message id="menu.checkForUpdates">
        <source>Check for &amp;Updates…</source>
        <translation>Check for &amp;Updates…</translation>
    </message>
    <message id="menu.copy">
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message id="menu.cut">
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message id="menu.day">
        <source>&amp;Day</source>
        <translation>&amp;Day</translation>
    </message>
    <message id="menu.edit">
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message id="menu.file">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message id="menu.guide">
        <source>Norvalle &amp;Guide</source>
        <translation>Norvalle &amp;Guide</translation>
    </message>
    <message id="menu.help">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="menu.month">
        <source>&amp;Month</source>
        <translation>&amp;Month</translation>
    </message>
    <message id="menu.newEvent">
        <source>New &amp;Event</source>
        <translation>New &amp;Event</translation>
    </message>
    <message id="menu.newTracker">
        <source>&amp;New Thing</source>
        <translation>&amp;New Thing</translation>
    </message>
    <message id="menu.officialSite">
        <source>Norvalle &amp;Website</source>
        <translation>Norvalle &amp;Website</translation>
    </message>
    <message id="menu.open">
        <source>Open “%1”</source>
        <translation>Open “%1”</translation>
    </message>
    <message id="menu.paste">
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message id="menu.quit">
        <source>&amp;Quit Norvalle</source>
        <translation>&amp;Quit Norvalle</translation>
    </message>
    <message id="menu.redo">
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message id="menu.selectAll">
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message id="menu.settings">
        <source>&amp;Settings…</source>
        <translation>&amp;Settings…</translation>
    </message>
    <message id="menu.showIn">
        <source>Show in %1</source>
        <translation>Show in %1</translation>
    </message>
    <message id="menu.undo">
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message id="menu.view">
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message id="menu.week">
        <source>&amp;Week</source>
        <translation>&amp;Week</translation>
    </message>
    <message id="menu.year">
        <source>&amp;Year</source>
        <translation>&amp;Year</translation>
    </message>
    <message id="move.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="move.confirm">
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message id="move.confirmMessage">
        <source>From %1 to %2.</source>
        <translation>From %1 to %2.</translation>
    </message>
    <message id="move.confirmTitle">
        <source>Move “%1”?</source>
        <translation>Move “%1”?</translation>
    </message>
    <message id="move.confirmTitleAppointment">
        <source>Move the appointment “%1”?</source>
        <translation>Move the appointment “%1”?</translation>
    </message>
    <message id="move.confirmTitleDone">
        <source>Change the day “%1” was done?</source>
        <translation>Change the day “%1” was done?</translation>
    </message>
    <message id="news.add">
        <source>Follow it</source>
        <translation>Follow it</translation>
    </message>
    <message id="news.addAnother">
        <source>Follow another</source>
        <translation>Follow another</translation>
    </message>
    <message id="news.ageYears">
        <source>%1 years old</source>
        <translation>%1 years old</translation>
    </message>
    <message id="news.alreadyTracked">
        <source>Already followed</source>
        <translation>Already followed</translation>
    </message>
    <message id="news.countryChange">
        <source>Change country</source>
        <translation>Change country</translation>
    </message>
    <message id="news.countryChoose">
        <source>Choose your country for advice that fits.</source>
        <translation>Choose your country for advice that fits.</translation>
    </message>
    <message id="news.countryNoData">
        <source>No content for %1 yet: here is the general advice.</source>
        <translation>No content for %1 yet: here is the general advice.</translation>
    </message>
    <message id="news.countryOther">
        <source>Other country…</source>
        <translation>Other country…</translation>
    </message>
    <message id="news.countryPick">
        <source>Choose a country</source>
        <translation>Choose a country</translation>
    </message>
    <message id="news.empty">
        <source>No news for now</source>
        <translation>No news for now</translation>
    </message>
    <message id="news.for">
        <source>For you: %1</source>
        <translation>For you: %1</translation>
    </message>
    <message id="news.forUnknown">
        <source>Tell a little about yourself for better chosen news.</source>
        <translation>Tell a little about yourself for better chosen news.</translation>
    </message>
    <message id="news.openSource">
        <source>Read the source</source>
        <translation>Read the source</translation>
    </message>
    <message id="news.preferences">
        <source>My profile</source>
        <translation>My profile</translation>
    </message>
    <message id="news.source">
        <source>Source: %1</source>
        <translation>Source: %1</translation>
    </message>
    <message id="news.subtitle">
        <source>Useful reminders, chosen for your profile.</source>
        <translation>Useful reminders, chosen for your profile.</translation>
    </message>
    <message id="news.title">
        <source>News</source>
        <translation>News</translation>
    </message>
    <message id="news.unread">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="news.whyAgeMin">
        <source>You are %1 or older</source>
        <translation>You are %1 or older</translation>
    </message>
    <message id="news.whyAgeRange">
        <source>You are between %1 and %2</source>
        <translation>You are between %1 and %2</translation>
    </message>
    <message id="news.whyCar">
        <source>You have a car</source>
        <translation>You have a car</translation>
    </message>
    <message id="news.whyChildren">
        <source>You have children</source>
        <translation>You have children</translation>
    </message>
    <message id="news.whyOwner">
        <source>You own your home</source>
        <translation>You own your home</translation>
    </message>
    <message id="news.whySeason">
        <source>It's the season</source>
        <translation>It's the season</translation>
    </message>
    <message id="notDone.confirmMessage">
        <source>Marked as done %1.</source>
        <translation>Marked as done %1.</translation>
    </message>
    <message id="notDone.confirmTitle">
        <source>“%1” not done after all?</source>
        <translation>“%1” not done after all?</translation>
    </message>
    <message id="note.text">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="notebook.linesUnread">
        <source>%1 entries in the book could not be read. They are kept as they are.</source>
        <translation>%1 entries in the book could not be read. They are kept as they are.</translation>
    </message>
    <message id="notebook.linesUnread.exactlyOne">
        <source>One entry in the book could not be read. It is kept as it is.</source>
        <translation>One entry in the book could not be read. It is kept as it is.</translation>
    </message>
    <message id="notebook.rescued">
        <source>%1 changes that could not be saved when Norvalle last ended are now in your book.</source>
        <translation>%1 changes that could not be saved when Norvalle last ended are now in your book.</translation>
    </message>
    <message id="notebook.rescued.exactlyOne">
        <source>One change that could not be saved when Norvalle last ended is now in your book.</source>
        <translation>One change that could not be saved when Norvalle last ended is now in your book.</translation>
    </message>
    <message id="notebook.rescuedWaiting">
        <source>%1 changes that could not be saved when Norvalle last ended are back. Your book cannot take them yet; they stay kept until it does.</source>
        <translation>%1 changes that could not be saved when Norvalle last ended are back. Your book cannot take them yet; they stay kept until it does.</translation>
    </message>
    <message id="notebook.rescuedWaiting.exactlyOne">
        <source>One change that could not be saved when Norvalle last ended is back. Your book cannot take it yet; it stays kept until it does.</source>
        <translation>One change that could not be saved when Norvalle last ended is back. Your book cannot take it yet; it stays kept until it does.</translation>
    </message>
    <message id="notebook.quit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="notebook.retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="notebook.retried">
        <source>Still unavailable — tried again at %1.</source>
        <translation>Still unavailable — tried again at %1.</translation>
    </message>
    <message id="notebook.unavailable.inputOutputError">
        <source>The disk that holds your book (folder %1) reports read or write errors, so your book cannot be opened. Check the disk, then try again.</source>
        <translation>The disk that holds your book (folder %1) reports read or write errors, so your book cannot be opened. Check the disk, then try again.</translation>
    </message>
    <message id="notebook.unavailable.quotaFull">
        <source>Your quota on the disk that holds your book (folder %1) is used up, so your book cannot be opened. Free some space on it, then try again.</source>
        <translation>Your quota on the disk that holds your book (folder %1) is used up, so your book cannot be opened. Free some space on it, then try again.</translation>
    </message>
    <message id="notebook.unavailable.readOnlyDevice">
        <source>The disk that holds your book (folder %1) is read-only, so your book cannot be opened. Make the disk writable, then try again.</source>
        <translation>The disk that holds your book (folder %1) is read-only, so your book cannot be opened. Make the disk writable, then try again.</translation>
    </message>
    <message id="notebook.unavailableMessage">
        <source>The book is open in another copy of Norvalle or cannot be read. Quit the other copy, then try again.</source>
        <translation>The book is open in another copy of Norvalle or cannot be read. Quit the other copy, then try again.</translation>
    </message>
    <message id="notebook.unavailableTitle">
        <source>Book unavailable</source>
        <translation>Book unavailable</translation>
    </message>
    <message id="notebook.unsaved.inputOutputError">
        <source>The disk that holds your book (folder %1) reports read or write errors. Check the disk.</source>
        <translation>The disk that holds your book (folder %1) reports read or write errors. Check the disk.</translation>
    </message>
    <message id="notebook.unsaved.quotaFull">
        <source>Your quota on the disk that holds your book (folder %1) is used up. Free some space on it.</source>
        <translation>Your quota on the disk that holds your book (folder %1) is used up. Free some space on it.</translation>
    </message>
    <message id="notebook.unsaved.readOnlyDevice">
        <source>The disk that holds your book (folder %1) is read-only. Make it writable.</source>
        <translation>The disk that holds your book (folder %1) is read-only. Make it writable.</translation>
    </message>
    <message id="notif.appointment.dayBefore">
        <source>Tomorrow at %2: %1</source>
        <translation>Tomorrow at %2: %1</translation>
    </message>
    <message id="notif.appointment.dayBeforeDay">
        <source>Tomorrow: %1</source>
        <translation>Tomorrow: %1</translation>
    </message>
    <message id="notif.appointment.today">
        <source>Today at %2: %1</source>
        <translation>Today at %2: %1</translation>
    </message>
    <message id="notif.appointment.todayDay">
        <source>Today: %1</source>
        <translation>Today: %1</translation>
    </message>
    <message id="notif.appointment.weekBefore">
        <source>In a week, %2 at %3: %1</source>
        <translation>In a week, %2 at %3: %1</translation>
    </message>
    <message id="notif.appointment.weekBeforeDay">
        <source>In a week, %2: %1</source>
        <translation>In a week, %2: %1</translation>
    </message>
    <message id="notif.book.gentle">
        <source>Remember to book: %1</source>
        <translation>Remember to book: %1</translation>
    </message>
    <message id="notif.book.overdue">
        <source>To book since %2: %1</source>
        <translation>To book since %2: %1</translation>
    </message>
    <message id="notif.book.soon">
        <source>Time to book: %1</source>
        <translation>Time to book: %1</translation>
    </message>
    <message id="notif.digest.month">
        <source>%1 things to do this month</source>
        <translation>%1 things to do this month</translation>
    </message>
    <message id="notif.digest.month.exactlyOne">
        <source>1 thing to do this month</source>
        <translation>1 thing to do this month</translation>
    </message>
    <message id="notif.digest.week">
        <source>%1 things to do this week</source>
        <translation>%1 things to do this week</translation>
    </message>
    <message id="notif.digest.week.exactlyOne">
        <source>1 thing to do this week</source>
        <translation>1 thing to do this week</translation>
    </message>
    <message id="notif.do.gentle">
        <source>Remember: %1</source>
        <translation>Remember: %1</translation>
    </message>
    <message id="notif.do.overdue">
        <source>Due since %2: %1</source>
        <translation>Due since %2: %1</translation>
    </message>
    <message id="notif.do.soon">
        <source>Time for it: %1</source>
        <translation>Time for it: %1</translation>
    </message>
    <message id="notif.global">
        <source>%1 things to follow today</source>
        <translation>%1 things to follow today</translation>
    </message>
    <message id="notif.global.exactlyOne">
        <source>1 thing to follow today</source>
        <translation>1 thing to follow today</translation>
    </message>
    <message id="notif.group">
        <source>%1 things to follow for this person</source>
        <translation>%1 things to follow for this person</translation>
    </message>
    <message id="notif.group.exactlyOne">
        <source>1 thing to follow for this person</source>
        <translation>1 thing to follow for this person</translation>
    </message>
    <message id="notif.groupForMe">
        <source>%1 things to follow today</source>
        <translation>%1 things to follow today</translation>
    </message>
    <message id="notif.groupForMe.exactlyOne">
        <source>1 thing to follow today</source>
        <translation>1 thing to follow today</translation>
    </message>
    <message id="notif.needsInput">
        <source>Needs an answer: %1</source>
        <translation>Needs an answer: %1</translation>
    </message>
    <message id="notif.presumedDone">
        <source>Done? %1</source>
        <translation>Done? %1</translation>
    </message>
    <message id="notif.sentinel">
        <source>More reminders are waiting in Norvalle.</source>
        <translation>More reminders are waiting in Norvalle.</translation>
    </message>
    <message id="palette.paletteBlue">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="palette.paletteGreen">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="palette.paletteIndigo">
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message id="palette.paletteOchre">
        <source>Ochre</source>
        <translation>Ochre</translation>
    </message>
    <message id="palette.paletteOlive">
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message id="palette.palettePlum">
        <source>Plum</source>
        <translation>Plum</translation>
    </message>
    <message id="palette.paletteRose">
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message id="palette.paletteSlate">
        <source>Slate</source>
        <translation>Slate</translation>
    </message>
    <message id="palette.paletteTeal">
        <source>Teal</source>
        <translation>Teal</translation>
    </message>
    <message id="palette.paletteViolet">
        <source>Violet</source>
        <translation>Violet</translation>
    </message>
    <message id="pile.chosenHere">
        <source>Chosen: %1</source>
        <translation>Chosen: %1</translation>
    </message>
    <message id="pile.doneEmpty">
        <source>Nothing done yet.</source>
        <translation>Nothing done yet.</translation>
    </message>
    <message id="pile.doneOn">
        <source>Done on %1</source>
        <translation>Done on %1</translation>
    </message>
    <message id="pile.doneOnAt">
        <source>Done on %1 at %2</source>
        <translation>Done on %1 at %2</translation>
    </message>
    <message id="pile.doneOnce">
        <source>Done, once only</source>
        <translation>Done, once only</translation>
    </message>
    <message id="pile.elsewhere">
        <source>“%1” is already placed elsewhere.</source>
        <translation>“%1” is already placed elsewhere.</translation>
    </message>
    <message id="pile.elsewhereListed">
        <source>“%1” is in another list.</source>
        <translation>“%1” is in another list.</translation>
    </message>
    <message id="pile.emptyBody">
        <source>Everything is up to date. Enjoy it!</source>
        <translation>Everything is up to date. Enjoy it!</translation>
    </message>
    <message id="pile.emptyTitle">
        <source>Nothing waiting</source>
        <translation>Nothing waiting</translation>
    </message>
    <message id="pile.futureEmpty">
        <source>Nothing expected in the coming months.</source>
        <translation>Nothing expected in the coming months.</translation>
    </message>
    <message id="pile.hint.done">
        <source>What you have done, month by month.</source>
        <translation>What you have done, month by month.</translation>
    </message>
    <message id="pile.hint.estimated">
        <source>What comes back soon, from each thing's rhythm.</source>
        <translation>What comes back soon, from each thing's rhythm.</translation>
    </message>
    <message id="pile.hint.moment">
        <source>Drag a thing to the agenda to plan it.</source>
        <translation>Drag a thing to the agenda to plan it.</translation>
    </message>
    <message id="pile.hint.planned">
        <source>What already has a day in the agenda.</source>
        <translation>What already has a day in the agenda.</translation>
    </message>
    <message id="pile.lanternsmith">
        <source>Need a website for your business? Try %1.</source>
        <translation>Need a website for your business? Try %1.</translation>
    </message>
    <message id="pile.newBody">
        <source>Add what you no longer want to forget: the dentist, the boiler, the car inspection…</source>
        <translation>Add what you no longer want to forget: the dentist, the boiler, the car inspection…</translation>
    </message>
    <message id="pile.newTitle">
        <source>Your book is empty</source>
        <translation>Your book is empty</translation>
    </message>
    <message id="pile.next">
        <source>Next time in %1</source>
        <translation>Next time in %1</translation>
    </message>
    <message id="pile.nextDay">
        <source>Next time on %1</source>
        <translation>Next time on %1</translation>
    </message>
    <message id="pile.plannedEmpty">
        <source>Nothing planned yet.</source>
        <translation>Nothing planned yet.</translation>
    </message>
    <message id="pile.presumedDoneOn">
        <source>Probably done on %1</source>
        <translation>Probably done on %1</translation>
    </message>
    <message id="pile.presumedDoneOnTask">
        <source>Probably done on %1</source>
        <translation>Probably done on %1</translation>
    </message>
    <message id="pile.soon">
        <source>Soon</source>
        <translation>Soon</translation>
    </message>
    <message id="pile.then">
        <source>Then in %1</source>
        <translation>Then in %1</translation>
    </message>
    <message id="pile.thenDay">
        <source>Then on %1</source>
        <translation>Then on %1</translation>
    </message>
    <message id="pile.title">
        <source>To place</source>
        <translation>To place</translation>
    </message>
    <message id="pile.viewDone">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="pile.viewEstimated">
        <source>Coming</source>
        <translation>Coming</translation>
    </message>
    <message id="pile.viewPlanned">
        <source>Planned</source>
        <translation>Planned</translation>
    </message>
    <message id="pile.views">
        <source>Views</source>
        <translation>Views</translation>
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
        <translation>This computer</translation>
    </message>
    <message id="presumedDone.statement">
        <source>Probably done on %1.</source>
        <translation>Probably done on %1.</translation>
    </message>
    <message id="profile.birthYear">
        <source>Year of birth</source>
        <translation>Year of birth</translation>
    </message>
    <message id="profile.birthYearHelp">
        <source>For age-related screenings and vaccines.</source>
        <translation>For age-related screenings and vaccines.</translation>
    </message>
    <message id="profile.car">
        <source>I have a car</source>
        <translation>I have a car</translation>
    </message>
    <message id="profile.children">
        <source>I have children</source>
        <translation>I have children</translation>
    </message>
    <message id="profile.country">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="profile.countryHelp">
        <source>Templates, news and waits follow this country's rules.</source>
        <translation>Templates, news and waits follow this country's rules.</translation>
    </message>
    <message id="profile.countryNone">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="profile.household">
        <source>Household</source>
        <translation>Household</translation>
    </message>
    <message id="profile.intro">
        <source>These answers stay in your book and only help choose the advice.</source>
        <translation>These answers stay in your book and only help choose the advice.</translation>
    </message>
    <message id="profile.owner">
        <source>I own my home</source>
        <translation>I own my home</translation>
    </message>
    <message id="profile.postalCode">
        <source>Postal code</source>
        <translation>Postal code</translation>
    </message>
    <message id="profile.postalCodeHelp">
        <source>To estimate appointment waits near you.</source>
        <translation>To estimate appointment waits near you.</translation>
    </message>
    <message id="profile.waitZone">
        <source>Zone: %1.</source>
        <translation>Zone: %1.</translation>
    </message>
    <message id="reminders.appointments">
        <source>Appointments</source>
        <translation>Appointments</translation>
    </message>
    <message id="reminders.appointmentsHelp">
        <source>A reminder before each booked appointment.</source>
        <translation>A reminder before each booked appointment.</translation>
    </message>
    <message id="reminders.dayBefore">
        <source>The day before</source>
        <translation>The day before</translation>
    </message>
    <message id="reminders.dayBeforeTime">
        <source>Time of the day-before reminder</source>
        <translation>Time of the day-before reminder</translation>
    </message>
    <message id="reminders.denied">
        <source>No notification service answers on this desktop, so reminders cannot be shown.</source>
        <translation>No notification service answers on this desktop, so reminders cannot be shown.</translation>
    </message>
    <message id="reminders.device">
        <source>Device that rings</source>
        <translation>Device that rings</translation>
    </message>
    <message id="reminders.deviceHelp">
        <source>Only one device of the account shows the reminders.</source>
        <translation>Only one device of the account shows the reminders.</translation>
    </message>
    <message id="reminders.deviceThisDevice">
        <source>%1 (this device)</source>
        <translation>%1 (this device)</translation>
    </message>
    <message id="reminders.digest">
        <source>Digest</source>
        <translation>Digest</translation>
    </message>
    <message id="reminders.digestMonthday">
        <source>Day of the month</source>
        <translation>Day of the month</translation>
    </message>
    <message id="reminders.digestMonthly">
        <source>Monthly</source>
        <translation>Monthly</translation>
    </message>
    <message id="reminders.digestOff">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="reminders.digestWeekday">
        <source>Day of the week</source>
        <translation>Day of the week</translation>
    </message>
    <message id="reminders.digestWeekly">
        <source>Weekly</source>
        <translation>Weekly</translation>
    </message>
    <message id="reminders.openSettings">
        <source>Open settings</source>
        <translation>Open settings</translation>
    </message>
    <message id="reminders.things">
        <source>Things</source>
        <translation>Things</translation>
    </message>
    <message id="reminders.thingsHelp">
        <source>A reminder on the day to act.</source>
        <translation>A reminder on the day to act.</translation>
    </message>
    <message id="reminders.thisDevice">
        <source>Reminders on this device</source>
        <translation>Reminders on this device</translation>
    </message>
    <message id="reminders.thisDeviceHelp">
        <source>Turn them off if another device already tells you.</source>
        <translation>Turn them off if another device already tells you.</translation>
    </message>
    <message id="reminders.time">
        <source>Reminder time</source>
        <translation>Reminder time</translation>
    </message>
    <message id="reminders.weekBefore">
        <source>A week before</source>
        <translation>A week before</translation>
    </message>
    <message id="rhythm.days">
        <source>Every %1 days</source>
        <translation>Every %1 days</translation>
    </message>
    <message id="rhythm.days.exactlyOne">
        <source>Every day</source>
        <translation>Every day</translation>
    </message>
    <message id="rhythm.months">
        <source>Every %1 months</source>
        <translation>Every %1 months</translation>
    </message>
    <message id="rhythm.months.exactlyOne">
        <source>Every month</source>
        <translation>Every month</translation>
    </message>
    <message id="rhythm.once">
        <source>Once only</source>
        <translation>Once only</translation>
    </message>
    <message id="rhythm.onceShort">
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message id="rhythm.renew">
        <source>To renew</source>
        <translation>To renew</translation>
    </message>
    <message id="rhythm.weeks">
        <source>Every %1 weeks</source>
        <translation>Every %1 weeks</translation>
    </message>
    <message id="rhythm.weeks.exactlyOne">
        <source>Every week</source>
        <translation>Every week</translation>
    </message>
    <message id="rhythm.years">
        <source>Every %1 years</source>
        <translation>Every %1 years</translation>
    </message>
    <message id="rhythm.years.exactlyOne">
        <source>Every year</source>
        <translation>Every year</translation>
    </message>
    <message id="search.noResult">
        <source>Nothing matches “%1”.</source>
        <translation>Nothing matches “%1”.</translation>
    </message>
    <message id="search.noResultTitle">
        <source>No results</source>
        <translation>No results</translation>
    </message>
    <message id="search.prompt">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="settings.about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="settings.addAccount">
        <source>Add an account…</source>
        <translation>Add an account…</translation>
    </message>
    <message id="settings.calendarsFolder">
        <source>Your calendars are kept in the folder %1, one sub-folder per calendar. Point vdirsyncer or khal at it to share them.</source>
        <translation>Your calendars are kept in the folder %1, one sub-folder per calendar. Point vdirsyncer or khal at it to share them.</translation>
    </message>
    <message id="settings.dayEnd">
        <source>Day ends</source>
        <translation>Day ends</translation>
    </message>
    <message id="settings.dayStart">
        <source>Day starts</source>
        <translation>Day starts</translation>
    </message>
    <message id="settings.hiddenName">
        <source>Hidden calendar</source>
        <translation>Hidden calendar</translation>
    </message>
    <message id="settings.mainAgenda">
        <source>Main calendar</source>
        <translation>Main calendar</translation>
    </message>
    <message id="settings.mainAgendaAppHelp">
        <source>Appointments are kept in Norvalle.</source>
        <translation>Appointments are kept in Norvalle.</translation>
    </message>
    <message id="settings.mainAgendaAppLocal">
        <source>They stay on this device while backup is off.</source>
        <translation>They stay on this device while backup is off.</translation>
    </message>
    <message id="settings.mainAgendaAppSaved">
        <source>They are backed up with your book.</source>
        <translation>They are backed up with your book.</translation>
    </message>
    <message id="settings.mainAgendaChangedTitle">
        <source>Main calendar changed</source>
        <translation>Main calendar changed</translation>
    </message>
    <message id="settings.mainAgendaChangedToApp">
        <source>The calendar %1 is no longer available: appointments are now kept in Norvalle.</source>
        <translation>The calendar %1 is no longer available: appointments are now kept in Norvalle.</translation>
    </message>
    <message id="settings.mainAgendaChangedToSystem">
        <source>Appointments are now written to the calendar %1.</source>
        <translation>Appointments are now written to the calendar %1.</translation>
    </message>
    <message id="settings.mainAgendaConnectHelp">
        <source>Connect your calendars to write your appointments there.</source>
        <translation>Connect your calendars to write your appointments there.</translation>
    </message>
    <message id="settings.mainAgendaDefaultHelp">
        <source>Appointments go to your default calendar, %1.</source>
        <translation>Appointments go to your default calendar, %1.</translation>
    </message>
    <message id="settings.mainAgendaCannotWrite">
        <source>%1 (cannot take appointments now)</source>
        <translation>%1 (cannot take appointments now)</translation>
    </message>
    <message id="settings.mainAgendaDefaultIn">
        <source>Default calendar (%1)</source>
        <translation>Default calendar (%1)</translation>
    </message>
    <message id="settings.mainAgendaHelp">
        <source>Appointments are written to the calendar %1.</source>
        <translation>Appointments are written to the calendar %1.</translation>
    </message>
    <message id="settings.mainAgendaIntro">
        <source>Where Norvalle writes the appointments you enter.</source>
        <translation>Where Norvalle writes the appointments you enter.</translation>
    </message>
    <message id="settings.mainAgendaMark">
        <source>%1 (main)</source>
        <translation>%1 (main)</translation>
    </message>
    <message id="settings.mainAgendaNorvalle">
        <source>In Norvalle</source>
        <translation>In Norvalle</translation>
    </message>
    <message id="settings.mainAgendaPicker">
        <source>Calendar</source>
        <translation>Calendar</translation>
    </message>
    <message id="settings.presence">
        <source>Send an anonymous activity signal</source>
        <translation>Send an anonymous activity signal</translation>
    </message>
    <message id="settings.presenceHelp">
        <source>A plain counter, at most once a day, with none of your book's data.</source>
        <translation>A plain counter, at most once a day, with none of your book's data.</translation>
    </message>
    <message id="settings.readCalendars">
        <source>Calendars read</source>
        <translation>Calendars read</translation>
    </message>
    <message id="settings.readCalendarsAccountHint">
        <source>Show or hide this account</source>
        <translation>Show or hide this account</translation>
    </message>
    <message id="settings.readCalendarsHelp">
        <source>Events of the ticked calendars show in Norvalle's agenda.</source>
        <translation>Events of the ticked calendars show in Norvalle's agenda.</translation>
    </message>
    <message id="settings.readCalendarsIntro">
        <source>Choose the calendars to show.</source>
        <translation>Choose the calendars to show.</translation>
    </message>
    <message id="settings.readCalendarsMainHint">
        <source>The main calendar is always shown.</source>
        <translation>The main calendar is always shown.</translation>
    </message>
    <message id="settings.tabAgenda">
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message id="settings.tabBackup">
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message id="settings.tabGeneral">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="settings.tabProfile">
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message id="settings.tabReminders">
        <source>Reminders</source>
        <translation>Reminders</translation>
    </message>
    <message id="settings.weekHours">
        <source>Hours shown</source>
        <translation>Hours shown</translation>
    </message>
    <message id="settings.weekHoursHelp">
        <source>The hours visible in the week view.</source>
        <translation>The hours visible in the week view.</translation>
    </message>
    <message id="share.cardLine">
        <source>Shared with %1</source>
        <translation>Shared with %1</translation>
    </message>
    <message id="share.copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="share.copy">
        <source>Copy the message</source>
        <translation>Copy the message</translation>
    </message>
    <message id="share.copyLink">
        <source>Copy the link</source>
        <translation>Copy the link</translation>
    </message>
    <message id="share.errorCloud">
        <source>Turn on backup to share a thing.</source>
        <translation>Turn on backup to share a thing.</translation>
    </message>
    <message id="share.errorOther">
        <source>The share could not be prepared. Try again later.</source>
        <translation>The share could not be prepared. Try again later.</translation>
    </message>
    <message id="share.intro">
        <source>Hand this thing to someone close: they will follow it in their own Norvalle.</source>
        <translation>Hand this thing to someone close: they will follow it in their own Norvalle.</translation>
    </message>
    <message id="share.menu">
        <source>Share…</source>
        <translation>Share…</translation>
    </message>
    <message id="share.message">
        <source>I'm sharing “%1” with you in Norvalle: %2</source>
        <translation>I'm sharing “%1” with you in Norvalle: %2</translation>
    </message>
    <message id="share.messageFor">
        <source>I'm sharing “%1” for %2 with you in Norvalle: %3</source>
        <translation>I'm sharing “%1” for %2 with you in Norvalle: %3</translation>
    </message>
    <message id="share.prepare">
        <source>Prepare the link</source>
        <translation>Prepare the link</translation>
    </message>
    <message id="share.privacy">
        <source>Only this thing is shared, nothing else from your book.</source>
        <translation>Only this thing is shared, nothing else from your book.</translation>
    </message>
    <message id="share.ready">
        <source>The link is ready</source>
        <translation>The link is ready</translation>
    </message>
    <message id="share.recipient">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="share.recipientPrompt">
        <source>Recipient's first name</source>
        <translation>Recipient's first name</translation>
    </message>
    <message id="share.reminders">
        <source>Its reminders will ring for them, not for you.</source>
        <translation>Its reminders will ring for them, not for you.</translation>
    </message>
    <message id="share.send">
        <source>Send…</source>
        <translation>Send…</translation>
    </message>
    <message id="share.stop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="share.stopAction">
        <source>Stop sharing</source>
        <translation>Stop sharing</translation>
    </message>
    <message id="share.stopMessage">
        <source>The link will no longer work.</source>
        <translation>The link will no longer work.</translation>
    </message>
    <message id="share.stopTitle">
        <source>Stop sharing with %1?</source>
        <translation>Stop sharing with %1?</translation>
    </message>
    <message id="share.toastDone">
        <source>%1 did “%2” on %3.</source>
        <translation>%1 did “%2” on %3.</translation>
    </message>
    <message id="share.toastDoneAppointment">
        <source>%1 booked “%2” on %3, for %4.</source>
        <translation>%1 booked “%2” on %3, for %4.</translation>
    </message>
    <message id="share.visible">
        <source>You will see when it is done.</source>
        <translation>You will see when it is done.</translation>
    </message>
    <message id="share.with">
        <source>Shared with</source>
        <translation>Shared with</translation>
    </message>
    <message id="share.yourName">
        <source>Your first name</source>
        <translation>Your first name</translation>
    </message>
    <message id="share.yourNameHelp">
        <source>As the recipient knows you</source>
        <translation>As the recipient knows you</translation>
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
        <translation>News</translation>
    </message>
    <message id="sidebar.settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="sidebar.todo">
        <source>To do</source>
        <translation>To do</translation>
    </message>
    <message id="status.booked">
        <source>Appointment on %1</source>
        <translation>Appointment on %1</translation>
    </message>
    <message id="status.bookedAt">
        <source>Appointment on %1 at %2</source>
        <translation>Appointment on %1 at %2</translation>
    </message>
    <message id="status.bookedUndated">
        <source>Appointment booked</source>
        <translation>Appointment booked</translation>
    </message>
    <message id="status.ended">
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message id="status.needsInput">
        <source>Needs an answer</source>
        <translation>Needs an answer</translation>
    </message>
    <message id="status.overdue">
        <source>Late since %1</source>
        <translation>Late since %1</translation>
    </message>
    <message id="status.overdueUndated">
        <source>Late</source>
        <translation>Late</translation>
    </message>
    <message id="status.paused">
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message id="status.planned">
        <source>Planned on %1</source>
        <translation>Planned on %1</translation>
    </message>
    <message id="status.plannedAt">
        <source>Planned on %1 at %2</source>
        <translation>Planned on %1 at %2</translation>
    </message>
    <message id="status.scheduled">
        <source>Due in %1</source>
        <translation>Due in %1</translation>
    </message>
    <message id="status.scheduledDay">
        <source>Due on %1</source>
        <translation>Due on %1</translation>
    </message>
    <message id="status.scheduledUndated">
        <source>Due later</source>
        <translation>Due later</translation>
    </message>
    <message id="status.snoozed">
        <source>Snoozed until %1</source>
        <translation>Snoozed until %1</translation>
    </message>
    <message id="status.snoozedUndated">
        <source>Snoozed</source>
        <translation>Snoozed</translation>
    </message>
    <message id="status.toBook">
        <source>To book</source>
        <translation>To book</translation>
    </message>
    <message id="status.toDo">
        <source>To do</source>
        <translation>To do</translation>
    </message>
    <message id="sync.notice.disconnected">
        <source>Backup is disconnected.</source>
        <translation>Backup is disconnected.</translation>
    </message>
    <message id="sync.notice.massDeletion">
        <source>Backup is waiting for your go-ahead on many deletions.</source>
        <translation>Backup is waiting for your go-ahead on many deletions.</translation>
    </message>
    <message id="sync.notice.paused">
        <source>Backup is paused.</source>
        <translation>Backup is paused.</translation>
    </message>
    <message id="sync.notice.see">
        <source>See</source>
        <translation>See</translation>
    </message>
    <message id="sync.notice.unreachable">
        <source>The backup service has been unreachable for a while.</source>
        <translation>The backup service has been unreachable for a while.</translation>
    </message>
    <message id="sync.notice.update">
        <source>Update Norvalle to keep backing up.</source>
        <translation>Update Norvalle to keep backing up.</translation>
    </message>
    <message id="toast.added">
        <source>“%1” added.</source>
        <translation>“%1” added.</translation>
    </message>
    <message id="toast.addedAny">
        <source>“%1” added.</source>
        <translation>“%1” added.</translation>
    </message>
    <message id="toast.addedNext">
        <source>“%1” added, due in %2.</source>
        <translation>“%1” added, due in %2.</translation>
    </message>
    <message id="toast.addedNextDay">
        <source>“%1” added, due on %2.</source>
        <translation>“%1” added, due on %2.</translation>
    </message>
    <message id="toast.backInAgenda">
        <source>“%1” is back in the agenda on %2 at %3.</source>
        <translation>“%1” is back in the agenda on %2 at %3.</translation>
    </message>
    <message id="toast.backInAgendaDay">
        <source>“%1” is back in the agenda on %2.</source>
        <translation>“%1” is back in the agenda on %2.</translation>
    </message>
    <message id="toast.booked">
        <source>Appointment “%1” on %2 at %3.</source>
        <translation>Appointment “%1” on %2 at %3.</translation>
    </message>
    <message id="toast.bookedDay">
        <source>Appointment “%1” on %2.</source>
        <translation>Appointment “%1” on %2.</translation>
    </message>
    <message id="toast.bookedDayInAgenda">
        <source>Appointment “%1” on %2 in %3.</source>
        <translation>Appointment “%1” on %2 in %3.</translation>
    </message>
    <message id="toast.bookedInAgenda">
        <source>Appointment “%1” on %2 at %3 in %4.</source>
        <translation>Appointment “%1” on %2 at %3 in %4.</translation>
    </message>
    <message id="toast.copiesLetGo">
        <source>%1 calendar changes that were waiting are let go: Norvalle keeps your appointments from now on.</source>
        <translation>%1 calendar changes that were waiting are let go: Norvalle keeps your appointments from now on.</translation>
    </message>
    <message id="toast.copiesLetGo.exactlyOne">
        <source>One calendar change that was waiting is let go: Norvalle keeps your appointments from now on.</source>
        <translation>One calendar change that was waiting is let go: Norvalle keeps your appointments from now on.</translation>
    </message>
    <message id="toast.notWrittenYet">
        <source>Not written to %1 yet.</source>
        <translation>Not written to %1 yet.</translation>
    </message>
    <message id="toast.notWrittenYetUnnamed">
        <source>Not written to its calendar yet.</source>
        <translation>Not written to its calendar yet.</translation>
    </message>
    <message id="toast.bookedNotWritten">
        <source>Appointment “%1” booked, not written to %2 yet.</source>
        <translation>Appointment “%1” booked, not written to %2 yet.</translation>
    </message>
    <message id="toast.bookedNotWrittenUnnamed">
        <source>Appointment “%1” booked, not written to its calendar yet.</source>
        <translation>Appointment “%1” booked, not written to its calendar yet.</translation>
    </message>
    <message id="toast.calendarMade">
        <source>Norvalle made the calendar %1: its events are kept in the folder %2.</source>
        <translation>Norvalle made the calendar %1: its events are kept in the folder %2.</translation>
    </message>
    <message id="toast.cancelled">
        <source>Appointment “%1” cancelled.</source>
        <translation>Appointment “%1” cancelled.</translation>
    </message>
    <message id="toast.done">
        <source>“%1” done.</source>
        <translation>“%1” done.</translation>
    </message>
    <message id="toast.doneNext">
        <source>“%1” done. Next time in %2.</source>
        <translation>“%1” done. Next time in %2.</translation>
    </message>
    <message id="toast.doneNextDay">
        <source>“%1” done. Next time on %2.</source>
        <translation>“%1” done. Next time on %2.</translation>
    </message>
    <message id="toast.doneOn">
        <source>“%1” done on %2.</source>
        <translation>“%1” done on %2.</translation>
    </message>
    <message id="toast.doneOnAt">
        <source>“%1” done on %2 at %3.</source>
        <translation>“%1” done on %2 at %3.</translation>
    </message>
    <message id="toast.eventDeleted">
        <source>Event “%1” deleted.</source>
        <translation>Event “%1” deleted.</translation>
    </message>
    <message id="toast.followedAgenda">
        <source>“%1” follows its event: %2 at %3.</source>
        <translation>“%1” follows its event: %2 at %3.</translation>
    </message>
    <message id="toast.followedAgendaDay">
        <source>“%1” follows its event: %2.</source>
        <translation>“%1” follows its event: %2.</translation>
    </message>
    <message id="toast.notDone">
        <source>“%1” is no longer marked as done.</source>
        <translation>“%1” is no longer marked as done.</translation>
    </message>
    <message id="toast.notDoneOn">
        <source>“%1” is no longer marked as done on %2.</source>
        <translation>“%1” is no longer marked as done on %2.</translation>
    </message>
    <message id="toast.planned">
        <source>“%1” planned on %2 at %3.</source>
        <translation>“%1” planned on %2 at %3.</translation>
    </message>
    <message id="toast.plannedDay">
        <source>“%1” planned on %2.</source>
        <translation>“%1” planned on %2.</translation>
    </message>
    <message id="toast.plannedDayInAgenda">
        <source>“%1” planned on %2 in %3.</source>
        <translation>“%1” planned on %2 in %3.</translation>
    </message>
    <message id="toast.plannedInAgenda">
        <source>“%1” planned on %2 at %3 in %4.</source>
        <translation>“%1” planned on %2 at %3 in %4.</translation>
    </message>
    <message id="toast.plannedNotWritten">
        <source>“%1” planned, not written to %2 yet.</source>
        <translation>“%1” planned, not written to %2 yet.</translation>
    </message>
    <message id="toast.plannedNotWrittenUnnamed">
        <source>“%1” planned, not written to its calendar yet.</source>
        <translation>“%1” planned, not written to its calendar yet.</translation>
    </message>
    <message id="toast.presumedDone">
        <source>“%1” probably done on %2.</source>
        <translation>“%1” probably done on %2.</translation>
    </message>
    <message id="toast.redo">
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message id="toast.redone">
        <source>“%1” redone.</source>
        <translation>“%1” redone.</translation>
    </message>
    <message id="toast.redoneAny">
        <source>Redone.</source>
        <translation>Redone.</translation>
    </message>
    <message id="toast.removedFromAgenda">
        <source>“%1” removed from the agenda.</source>
        <translation>“%1” removed from the agenda.</translation>
    </message>
    <message id="toast.rescheduled">
        <source>Appointment “%1” moved to %2 at %3.</source>
        <translation>Appointment “%1” moved to %2 at %3.</translation>
    </message>
    <message id="toast.rescheduledDay">
        <source>Appointment “%1” moved to %2.</source>
        <translation>Appointment “%1” moved to %2.</translation>
    </message>
    <message id="toast.snoozed">
        <source>“%1” snoozed until %2.</source>
        <translation>“%1” snoozed until %2.</translation>
    </message>
    <message id="toast.undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="toast.undone">
        <source>“%1” undone.</source>
        <translation>“%1” undone.</translation>
    </message>
    <message id="toast.undoneAny">
        <source>Undone.</source>
        <translation>Undone.</translation>
    </message>
    <message id="toast.unplanned">
        <source>“%1” unplanned.</source>
        <translation>“%1” unplanned.</translation>
    </message>
    <message id="todo.empty">
        <source>Nothing to do for now</source>
        <translation>Nothing to do for now</translation>
    </message>
    <message id="todo.group.later">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="todo.group.month">
        <source>Within a month</source>
        <translation>Within a month</translation>
    </message>
    <message id="todo.group.now">
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message id="todo.group.quarter">
        <source>Within three months</source>
        <translation>Within three months</translation>
    </message>
    <message id="types.add">
        <source>New type</source>
        <translation>New type</translation>
    </message>
    <message id="types.addMenu">
        <source>Add a type…</source>
        <translation>Add a type…</translation>
    </message>
    <message id="types.color">
        <source>Colour</source>
        <translation>Colour</translation>
    </message>
    <message id="types.delete">
        <source>Delete type</source>
        <translation>Delete type</translation>
    </message>
    <message id="types.deleteHelp">
        <source>Delete this type; its things move to “Other”.</source>
        <translation>Delete this type; its things move to “Other”.</translation>
    </message>
    <message id="types.done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="types.intro">
        <source>Rename, recolour or add types of things.</source>
        <translation>Rename, recolour or add types of things.</translation>
    </message>
    <message id="types.manage">
        <source>Manage types…</source>
        <translation>Manage types…</translation>
    </message>
    <message id="types.name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="types.title">
        <source>Types</source>
        <translation>Types</translation>
    </message>
    <message id="weekStrip.next">
        <source>Next week</source>
        <translation>Next week</translation>
    </message>
    <message id="weekStrip.previous">
        <source>Previous week</source>
        <translation>Previous week</translation>
    </message>
    <message id="year.agendas">
        <source>Calendars</source>
        <translation>Calendars</translation>
    </message>
    <message id="year.dueOn">
        <source>Due on %1</source>
        <translation>Due on %1</translation>
    </message>
    <message id="year.eventSpan">
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message id="year.legendBooked">
        <source>Booked</source>
        <translation>Booked</translation>
    </message>
    <message id="year.legendCall">
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message id="year.legendDo">
        <source>To do</source>
        <translation>To do</translation>
    </message>
    <message id="year.legendEvents">
        <source>Events from your calendars</source>
        <translation>Events from your calendars</translation>
    </message>
    <message id="year.legendLate">
        <source>Late</source>
        <translation>Late</translation>
    </message>
    <message id="year.legendProjected">
        <source>Projected</source>
        <translation>Projected</translation>
    </message>
    <message id="year.nextBefore">
        <source>Before %1</source>
        <translation>Before %1</translation>
    </message>
    <message id="year.nextBooked">
        <source>Appointment on %1</source>
        <translation>Appointment on %1</translation>
    </message>
    <message id="year.nextFrom">
        <source>From %1</source>
        <translation>From %1</translation>
    </message>
    <message id="year.nextLate">
        <source>Late since %1</source>
        <translation>Late since %1</translation>
    </message>
    <message id="year.note">
        <source>The whole year at a glance</source>
        <translation>The whole year at a glance</translation>
    </message>
    <message id="year.title">
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message id="year.today">
        <source>today</source>
        <translation>today</translation>
    </message>
    <message id="notebook.setAside">
        <source>Your book could not be read. It was kept unchanged as “%1” in the folder “%2”, and a new, empty book was started.</source>
        <translation>Your book could not be read. It was kept unchanged as “%1” in the folder “%2”, and a new, empty book was started.</translation>
    </message>
    <message id="notebook.setAside.backup">
        <source>Your backup still holds your book: the next synchronisation brings it back here.</source>
        <translation>Your backup still holds your book: the next synchronisation brings it back here.</translation>
    </message>
    <message id="notebook.setAside.showBackup">
        <source>Show backup</source>
        <translation>Show backup</translation>
    </message>
    <message id="notebook.unavailable.diskFull">
        <source>The disk that holds your book (folder %1) is full, so your book cannot be opened. Free some space on it, then try again.</source>
        <translation>The disk that holds your book (folder %1) is full, so your book cannot be opened. Free some space on it, then try again.</translation>
    </message>
    <message id="notebook.unavailable.folderNotWritable">
        <source>Norvalle cannot write in the folder that holds your book (%1). Make the folder writable for your account, then try again.</source>
        <translation>Norvalle cannot write in the folder that holds your book (%1). Make the folder writable for your account, then try again.</translation>
    </message>
    <message id="notebook.unavailable.lockUnusable">
        <source>Norvalle cannot use the file “book.lock” in the folder that holds your book (%1), so your book stays closed. Make “book.lock” writable for your account, then try again.</source>
        <translation>Norvalle cannot use the file “book.lock” in the folder that holds your book (%1), so your book stays closed. Make “book.lock” writable for your account, then try again.</translation>
    </message>
    <message id="notebook.unavailable.openElsewhere">
        <source>Your book in the folder “%1” is open in another copy of Norvalle (process %2). Quit the other copy, then try again.</source>
        <translation>Your book in the folder “%1” is open in another copy of Norvalle (process %2). Quit the other copy, then try again.</translation>
    </message>
    <message id="notebook.unavailable.unreadable">
        <source>Your book (folder %1) cannot be read. Check the disk and the folder, then try again.</source>
        <translation>Your book (folder %1) cannot be read. Check the disk and the folder, then try again.</translation>
    </message>
    <message id="notebook.unavailable.lockIsNoFile">
        <source>Something other than a file stands in place of the lock file “book.lock” in the folder “%1”, so your book stays closed: the lock keeps a second copy of Norvalle from writing the same book. Remove “book.lock” from the folder, then try again.</source>
        <translation>Something other than a file stands in place of the lock file “book.lock” in the folder “%1”, so your book stays closed: the lock keeps a second copy of Norvalle from writing the same book. Remove “book.lock” from the folder, then try again.</translation>
    </message>
    <message id="notebook.unavailable.heldByOtherProgram">
        <source>The lock file “book.lock” in the folder “%1” is held by another program, which is not Norvalle, so your book stays closed. Close the program that holds it, then try again.</source>
        <translation>The lock file “book.lock” in the folder “%1” is held by another program, which is not Norvalle, so your book stays closed. Close the program that holds it, then try again.</translation>
    </message>
    <message id="notebook.unavailable.dataFolderIsFile">
        <source>A file stands where the folder “%1”, which holds your book, should be, so your book cannot be opened. Move that file away, then try again.</source>
        <translation>A file stands where the folder “%1”, which holds your book, should be, so your book cannot be opened. Move that file away, then try again.</translation>
    </message>
    <message id="notebook.unavailable.bookIsFolder">
        <source>In the folder “%1”, “book.sqlite” is a folder, not your book, so your book cannot be opened. Move that folder away, then try again.</source>
        <translation>In the folder “%1”, “book.sqlite” is a folder, not your book, so your book cannot be opened. Move that folder away, then try again.</translation>
    </message>
    <message id="notebook.unavailable.bookIsDanglingLink">
        <source>In the folder “%1”, “book.sqlite” is a link to a file that does not exist, so your book cannot be opened. Bring back the file it leads to, or remove the link, then try again.</source>
        <translation>In the folder “%1”, “book.sqlite” is a link to a file that does not exist, so your book cannot be opened. Bring back the file it leads to, or remove the link, then try again.</translation>
    </message>
    <message id="notebook.unavailable.newerBook">
        <source>Your book in the folder “%1” was made by a newer version of Norvalle, in a form this version cannot write. It is left unchanged: open it with the newer version.</source>
        <translation>Your book in the folder “%1” was made by a newer version of Norvalle, in a form this version cannot write. It is left unchanged: open it with the newer version.</translation>
    </message>
    <message id="notebook.unavailable.damagedBookNotMovedAside">
        <source>Your book in the folder “%1” is damaged and could not be moved aside, so it was left unchanged and nothing was written to it. Move “book.sqlite”, with “book.sqlite-wal” and “book.sqlite-shm” if they are there, to another folder and keep them, then try again: a new book will be started.</source>
        <translation>Your book in the folder “%1” is damaged and could not be moved aside, so it was left unchanged and nothing was written to it. Move “book.sqlite”, with “book.sqlite-wal” and “book.sqlite-shm” if they are there, to another folder and keep them, then try again: a new book will be started.</translation>
    </message>
    <message id="notebook.unavailable.openElsewhereOnMachine">
        <source>Your book in the folder “%1” is open in another copy of Norvalle, on the computer “%3” (process %2). Quit Norvalle on “%3”, then choose Try again.</source>
        <translation>Your book in the folder “%1” is open in another copy of Norvalle, on the computer “%3” (process %2). Quit Norvalle on “%3”, then choose Try again.</translation>
    </message>
    <message id="notebook.setAside.resumed">
        <source>A repair of your book stopped before it ended, when Norvalle or the computer stopped; it was made again from the damaged book kept aside.</source>
        <translation>A repair of your book stopped before it ended, when Norvalle or the computer stopped; it was made again from the damaged book kept aside.</translation>
    </message>
    <message id="notebook.setAside.salvaged">
        <source>Your book was damaged: %3 records could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Your book was damaged: %3 records could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</translation>
    </message>
    <message id="notebook.setAside.salvaged.exactlyOne">
        <source>Your book was damaged: one record could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Your book was damaged: one record could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</translation>
    </message>
    <message id="notebook.setAside.salvagedAbout">
        <source>Your book was damaged: about %3 records could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Your book was damaged: about %3 records could not be read, and the others were copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</translation>
    </message>
    <message id="notebook.setAside.salvagedWhole">
        <source>Your book was damaged, yet every record could be read and was copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Your book was damaged, yet every record could be read and was copied into a new book. The damaged book was kept unchanged as “%1” in the folder “%2”.</translation>
    </message>
    <message id="notebook.setAside.salvagedPart">
        <source>Your book was damaged: the records that could be read were copied into a new book, and the damage kept the rest from being read. The damaged book was kept unchanged as “%1” in the folder “%2”.</source>
        <translation>Your book was damaged: the records that could be read were copied into a new book, and the damage kept the rest from being read. The damaged book was kept unchanged as “%1” in the folder “%2”.</translation>
    </message>
    <message id="notebook.unguarded.noLockService">
        <source>The file system of the folder “%1” offers no lock service (a network home without its lock daemon), so a second copy of Norvalle is not kept out of your book. Open Norvalle only once at a time.</source>
        <translation>The file system of the folder “%1” offers no lock service (a network home without its lock daemon), so a second copy of Norvalle is not kept out of your book. Open Norvalle only once at a time.</translation>
    </message>
    <message id="notebook.unguarded.notSupported">
        <source>The file system of the folder “%1” cannot lock files, so a second copy of Norvalle is not kept out of your book. Open Norvalle only once at a time.</source>
        <translation>The file system of the folder “%1” cannot lock files, so a second copy of Norvalle is not kept out of your book. Open Norvalle only once at a time.</translation>
    </message>
    <message id="notebook.unguarded.noSystemLocks">
        <source>This system offers no file locks, so a second copy of Norvalle is not kept out of your book in the folder “%1”. Open Norvalle only once at a time.</source>
        <translation>This system offers no file locks, so a second copy of Norvalle is not kept out of your book in the folder “%1”. Open Norvalle only once at a time.</translation>
    </message>
    <message id="notebook.unsaved.banner">
        <source>Your latest changes are not saved yet. They will be saved as soon as the book can be written again.</source>
        <translation>Your latest changes are not saved yet. They will be saved as soon as the book can be written again.</translation>
    </message>
    <message id="notebook.unsaved.changes">
        <source>%1 changes</source>
        <translation>%1 changes</translation>
    </message>
    <message id="notebook.unsaved.changes.exactlyOne">
        <source>One change</source>
        <translation>One change</translation>
    </message>
    <message id="notebook.unsaved.added">
        <source>“%1” added, not saved yet.</source>
        <translation>“%1” added, not saved yet.</translation>
    </message>
    <message id="notebook.unsaved.diskFull">
        <source>The disk that holds your book (folder %1) is full. Free some space on it.</source>
        <translation>The disk that holds your book (folder %1) is full. Free some space on it.</translation>
    </message>
    <message id="notebook.unsaved.diskSilent">
        <source>The disk that holds your book (folder %1) is not answering. Your latest changes are kept and will be saved as soon as it answers.</source>
        <translation>The disk that holds your book (folder %1) is not answering. Your latest changes are kept and will be saved as soon as it answers.</translation>
    </message>
    <message id="notebook.unsaved.edited">
        <source>“%1” changed, not saved yet.</source>
        <translation>“%1” changed, not saved yet.</translation>
    </message>
    <message id="notebook.unsaved.eventDeleted">
        <source>Event “%1” deleted, not saved yet.</source>
        <translation>Event “%1” deleted, not saved yet.</translation>
    </message>
    <message id="notebook.unsaved.folderNotWritable">
        <source>Norvalle cannot write in the folder that holds your book (%1). Make the folder writable for your account.</source>
        <translation>Norvalle cannot write in the folder that holds your book (%1). Make the folder writable for your account.</translation>
    </message>
    <message id="notebook.unsaved.others">
        <source>%1 other changes</source>
        <translation>%1 other changes</translation>
    </message>
    <message id="notebook.unsaved.others.exactlyOne">
        <source>One other change</source>
        <translation>One other change</translation>
    </message>
    <message id="notebook.unsaved.quit">
        <source>Quit and lose them</source>
        <translation>Quit and lose them</translation>
    </message>
    <message id="notebook.unsaved.quitMessage">
        <source>If you quit now, these changes are lost:</source>
        <translation>If you quit now, these changes are lost:</translation>
    </message>
    <message id="notebook.unsaved.keptMessage">
        <source>Your changes are kept in the file %1; they are put in your book at the next start:</source>
        <translation>Your changes are kept in the file %1; they are put in your book at the next start:</translation>
    </message>
    <message id="notebook.unsaved.quitKept">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="notebook.unsaved.quitTitle">
        <source>Some changes are not saved</source>
        <translation>Some changes are not saved</translation>
    </message>
    <message id="notebook.unsaved.lostQuitMessage">
        <source>Trying again cannot write them into that book. If you quit now, these changes are lost:</source>
        <translation>Trying again cannot write them into that book. If you quit now, these changes are lost:</translation>
    </message>
    <message id="notebook.unsaved.stay">
        <source>Don't quit</source>
        <translation>Don't quit</translation>
    </message>
    <message id="notebook.unsaved.openAsNow">
        <source>Open the book as it is now</source>
        <translation>Open the book as it is now</translation>
    </message>
    <message id="notebook.unsaved.retried">
        <source>Still not written — tried again at %1.</source>
        <translation>Still not written — tried again at %1.</translation>
    </message>
    <message id="notebook.unsaved.lostKeptMessage">
        <source>Trying again cannot write them into that book. They are kept aside in %1 and come back into the book at the next start:</source>
        <translation>Trying again cannot write them into that book. They are kept aside in %1 and come back into the book at the next start:</translation>
    </message>
    <message id="notebook.unsaved.title">
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message id="notebook.unsaved.unreadable">
        <source>Your book (folder %1) cannot be read. Check the disk and the folder.</source>
        <translation>Your book (folder %1) cannot be read. Check the disk and the folder.</translation>
    </message>
    <message id="notebook.unsaved.bookReplaced">
        <source>Another program replaced or moved the book in the folder %1 while Norvalle had it open.</source>
        <translation>Another program replaced or moved the book in the folder %1 while Norvalle had it open.</translation>
    </message>
    <message id="notebook.unsaved.lockTaken">
        <source>Another copy of Norvalle took the book in the folder %1 while this one had it open.</source>
        <translation>Another copy of Norvalle took the book in the folder %1 while this one had it open.</translation>
    </message>
    <message id="notebook.replaced.banner">
        <source>Norvalle no longer saves to it: your latest changes are kept here, not saved.</source>
        <translation>Norvalle no longer saves to it: your latest changes are kept here, not saved.</translation>
    </message>
    <message id="notebook.replaced.open">
        <source>Open the book now</source>
        <translation>Open the book now</translation>
    </message>
    <message id="notebook.replaced.openTitle">
        <source>Open the book as it is now?</source>
        <translation>Open the book as it is now?</translation>
    </message>
    <message id="notebook.replaced.openMessage">
        <source>Norvalle reads the book in the folder %1 as it is now and shows what it holds.</source>
        <translation>Norvalle reads the book in the folder %1 as it is now and shows what it holds.</translation>
    </message>
    <message id="notebook.replaced.lost">
        <source>These changes are not in it and will be lost:</source>
        <translation>These changes are not in it and will be lost:</translation>
    </message>
    <message id="notebook.replaced.keptAside">
        <source>These changes are not in it. They are kept aside in %1 and come back into the book at the next start:</source>
        <translation>These changes are not in it. They are kept aside in %1 and come back into the book at the next start:</translation>
    </message>
    <message id="notebook.kept.broughtBack">
        <source>%1 changes kept aside when your book was replaced are back in it.</source>
        <translation>%1 changes kept aside when your book was replaced are back in it.</translation>
    </message>
    <message id="notebook.kept.broughtBack.exactlyOne">
        <source>One change kept aside when your book was replaced is back in it.</source>
        <translation>One change kept aside when your book was replaced is back in it.</translation>
    </message>
    <message id="notebook.replaced.keep">
        <source>Keep my changes</source>
        <translation>Keep my changes</translation>
    </message>
    <message id="launch.wait.opens">
        <source>Norvalle opens as soon as it answers.</source>
        <translation>Norvalle opens as soon as it answers.</translation>
    </message>
    <message id="launch.wait.endingCopy">
        <source>The copy of Norvalle you quit without waiting still waits for this disk. This one opens as soon as that copy has ended.</source>
        <translation>The copy of Norvalle you quit without waiting still waits for this disk. This one opens as soon as that copy has ended.</translation>
    </message>
    <message id="quit.wait.title">
        <source>Waiting for the disk</source>
        <translation>Waiting for the disk</translation>
    </message>
    <message id="quit.wait.book">
        <source>Waiting for the disk that holds your book (folder %1) to answer…</source>
        <translation>Waiting for the disk that holds your book (folder %1) to answer…</translation>
    </message>
    <message id="quit.wait.settings">
        <source>Waiting for the disk that holds your settings (folder %1) to answer…</source>
        <translation>Waiting for the disk that holds your settings (folder %1) to answer…</translation>
    </message>
    <message id="quit.wait.calendars">
        <source>Waiting for the disk that holds your calendars (folder %1) to answer…</source>
        <translation>Waiting for the disk that holds your calendars (folder %1) to answer…</translation>
    </message>
    <message id="quit.wait.calendarsLoss">
        <source>If you quit anyway, the calendar copies being written now are written again at the next start.</source>
        <translation>If you quit anyway, the calendar copies being written now are written again at the next start.</translation>
    </message>
    <message id="quit.wait.bookLoss">
        <source>If you quit anyway, the changes your book has not taken yet are lost.</source>
        <translation>If you quit anyway, the changes your book has not taken yet are lost.</translation>
    </message>
    <message id="quit.wait.bookKept">
        <source>If you quit anyway, the changes your book has not taken yet are kept in %1, on another disk, and come back into your book at the next start.</source>
        <translation>If you quit anyway, the changes your book has not taken yet are kept in %1, on another disk, and come back into your book at the next start.</translation>
    </message>
    <message id="quit.wait.bookLost">
        <source>No other disk could keep the changes your book has not taken yet. If you quit anyway, these are lost:</source>
        <translation>No other disk could keep the changes your book has not taken yet. If you quit anyway, these are lost:</translation>
    </message>
    <message id="quit.wait.settingsLoss">
        <source>If you quit anyway, the latest changes to your settings are lost.</source>
        <translation>If you quit anyway, the latest changes to your settings are lost.</translation>
    </message>
    <message id="quit.wait.bothLoss">
        <source>If you quit anyway, the changes your book and your settings have not taken yet are lost.</source>
        <translation>If you quit anyway, the changes your book and your settings have not taken yet are lost.</translation>
    </message>
    <message id="quit.wait.quitAnyway">
        <source>Quit anyway</source>
        <translation>Quit anyway</translation>
    </message>
    <message id="quit.wait.stay">
        <source>Don't quit</source>
        <translation>Don't quit</translation>
    </message>
    <message id="quit.calendars.title">
        <source>Some calendar changes are not written yet</source>
        <translation>Some calendar changes are not written yet</translation>
    </message>
    <message id="quit.calendars.message">
        <source>These changes have not reached your calendars yet:</source>
        <translation>These changes have not reached your calendars yet:</translation>
    </message>
    <message id="quit.calendars.line">
        <source>“%1” in %2</source>
        <translation>“%1” in %2</translation>
    </message>
    <message id="quit.calendars.removal">
        <source>A removal in %1</source>
        <translation>A removal in %1</translation>
    </message>
    <message id="quit.calendars.move">
        <source>The move of “%1” in %2</source>
        <translation>The move of “%1” in %2</translation>
    </message>
    <message id="quit.calendars.unnamed">
        <source>Changes in %1</source>
        <translation>Changes in %1</translation>
    </message>
    <message id="quit.calendars.others">
        <source>%1 other calendar changes</source>
        <translation>%1 other calendar changes</translation>
    </message>
    <message id="quit.calendars.others.exactlyOne">
        <source>One other calendar change</source>
        <translation>One other calendar change</translation>
    </message>
    <message id="quit.calendars.kept">
        <source>They are kept: they are written at the next start, or as soon as the calendar takes them if you stay.</source>
        <translation>They are kept: they are written at the next start, or as soon as the calendar takes them if you stay.</translation>
    </message>
    <message id="quit.calendars.quit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="quit.calendars.stay">
        <source>Stay</source>
        <translation>Stay</translation>
    </message>
</context>
</TS>
