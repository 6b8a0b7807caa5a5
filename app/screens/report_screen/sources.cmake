kestrova_ui_sources(
    SOURCES
        approval_dialog_model.h approval_dialog_model.cpp
        pdf_renderer.h pdf_renderer.cpp
        report_facts.h report_facts.cpp
        report_page_item.h report_page_item.cpp
        report_preview.h report_preview.cpp
        report_screen.h report_screen.cpp
    QML_FILES
        ApprovalDialog.qml PrintDialog.qml ReportPreviewPane.qml ReportReviewColumn.qml
        ReportScreen.qml)
