// The record-view dialog makes a date-time picker for a date field under
// rvoUseDateTimePicker, bound to the field and widened by its button.
#include "controls/ControlFactory.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/recordview/RecordViewDialog.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DaDataSource.h"
#include "tests/data/DaFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

class PickerInRecordViewTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        RegisterDateTimePicker();
        Items = Query(QStringLiteral("SELECT Id, Name, Born FROM Items ORDER BY Id"), true);
        Items->Open();
        Source.SetDataSet(Items.get());
    }
    void TearDown() override
    {
        // Unregistering the class keeps later tests from getting a picker out of the factory.
        RegisterControlClass(QStringLiteral("TdaDBDateTimePicker"), nullptr);
        Source.SetDataSet(nullptr);
        Items.reset();
        DaTest::TearDown();
    }
    // The control the dialog makes for Born, and its width, with or without pickers.
    QWidget* BornControl(bool pickers, int& width, QString& className)
    {
        // A fresh dialog on each call, so the options set below apply to this call's form only.
        TdaRecordViewDialog dialog(&Owner);
        dialog.SetDataSource(&Source);
        // The plain run shows no navigator and runs the form modally; the picker run adds only
        // rvoUseDateTimePicker, so any change in the Born control's width comes from that option.
        dialog.Options = {rvoHideNavigator, rvoModalForm};
        if (pickers)
            dialog.Options.Include(rvoUseDateTimePicker);
        dialog.OnInitDialog = [&](TdaRecordViewForm* form) {
            // The zero timer fires once the modal form's event loop runs inside Execute, so the
            // form's controls exist and have their widths when they are read.
            QTimer::singleShot(0, form, [&, form] {
                QWidget* c = form->ControlOfField(QStringLiteral("Born"));
                // With no control for Born, width is -1 and className is empty.
                width = c ? c->width() : -1;
                className = c ? QString::fromLatin1(c->metaObject()->className()) : QString();
                if (auto* p = dynamic_cast<TdaDBDateTimePicker*>(c)) {
                    ButtonWidth = p->GetButtonWidth();
                    Field = p->DataField();
                    Text = p->Model().Text();
                }
                // Closing the form here ends Execute; without it the modal dialog would never
                // return.
                form->done(mrCancel);
            });
        };
        dialog.Execute();
        return nullptr;
    }

    QWidget Owner;
    TdaDataSource Source;
    std::unique_ptr<TdaQuery> Items;
    // These are set only when the Born control is a picker, so they hold the picker run's values.
    int ButtonWidth = 0;
    QString Field, Text;
};

} // namespace

TEST_F(PickerInRecordViewTest, DateFieldGetsAPickerWidenedByItsButton)
{
    int plain = 0, picker = 0;
    QString plainClass, pickerClass;
    BornControl(false, plain, plainClass);
    BornControl(true, picker, pickerClass);
    EXPECT_EQ(plainClass, QStringLiteral("TdaDBEdit"));
    EXPECT_EQ(pickerClass, QStringLiteral("TdaDBDateTimePicker"));
    EXPECT_EQ(Field, QStringLiteral("Born"));
    EXPECT_GT(ButtonWidth, 0);
    // With the same options otherwise, the picker's width is the plain edit's width plus its
    // button.
    EXPECT_EQ(picker, plain + ButtonWidth);
}
