import QtQuick
import QtQuick.Layouts
import Kestrova

// How the program works, the maker and its website, and where the data lives.
ScreenPage {
    id: page

    required property AboutController controller

    pageTitle: "About"

    ContentColumn {
        anchors.fill: parent
        maxWidth: Theme.readingWidth
        topInset: page.barHeight

        StepSection {
            Layout.fillWidth: true
            title: "How it works"
            PlainText {
                Layout.fillWidth: true
                text: "1. Start a project and add areas, then the structures in each area.\n2. Pick the tests you will do. The progress bar tracks what is left.\n3. At each structure, fill in each test and take its photos. If a test cannot be done, give a reason or skip it.\n4. At the end, see the summary and export one zip for any AI chat, or make the PDF report here and approve it.\n\nEverything saves on this device as you go, so it works with no signal.\n\n" + Theme.disclaimer
                lineHeight: 1.35
                wrapMode: Text.Wrap
            }
        }
        StepSection {
            Layout.fillWidth: true
            title: Theme.makerName
            PlainText {
                Layout.fillWidth: true
                text: "Kestrova is made by " + Theme.makerName + ", which makes other tools for engineers on site too. Visit the website for them, and for help and support with this app."
                lineHeight: 1.35
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.space5
                PillButton {
                    iconName: "open_in_new"
                    text: page.controller.website.host
                    onClicked: page.controller.website.open("/")
                }
                PillButton {
                    kind: "outlined"
                    text: "Help and support"
                    onClicked: page.controller.website.open("/kestrova/")
                }
                PillButton {
                    kind: "outlined"
                    text: "Privacy"
                    onClicked: page.controller.website.open("/kestrova/privacy/")
                }
            }
        }
        StepSection {
            Layout.fillWidth: true
            title: "Appearance"
            subtitle: "Dark suits dim rooms and the night; Outdoor has black text on white, larger text and thicker lines for full sun. System follows the computer's light or dark setting."
            SegmentedButtons {
                Layout.fillWidth: true
                name: "Appearance"
                allowNone: false
                segments: [{ text: "System", value: "system" }, { text: "Light", value: "light" },
                           { text: "Dark", value: "dark" }, { text: "Outdoor", value: "outdoor" }]
                value: page.controller.appearance
                onChosen: value => page.controller.appearance = value
            }
        }
        StepSection {
            Layout.fillWidth: true
            title: "Storage"
            TextEdit {
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                text: "Data folder: " + page.controller.dataFolder
                color: Theme.ink
                font: Theme.body
                wrapMode: TextEdit.WrapAnywhere
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
