// What screen readers are told of every control of both windows, in every
// arrangement: one table, checked against what the components state and
// against what the widgetset was last told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/Accessibility.h"
#include "conversion/FloatEnvironment.h"
#include "tests/components/FakeWidgetset.h"
#include "tests/components/ProgramWindows.h"
#include "windows/AuthorParticulars.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

namespace {

using enum TAccessibleRole;

// One row of what is expected of a control. The defaults mean "none", so a row spells out only
// what applies: Label1 stops after its group, while Edit5 needs all six values.
struct Expected {
    const char* control;
    TAccessibleRole role;
    std::string name;
    // Compared as the name NameOf gives, where a null pointer becomes the empty string; a row that
    // leaves this out therefore demands that no control labels this one.
    const char* labelledBy = "";
    const char* group = "";
    std::string description = "";
};

// Defined above the tables because objects at namespace scope are initialized in the order they
// stand in the file, and the rows copy these strings. The blanks count, since names are compared
// character for character.
const std::string Rectangular = "RECTANGULAR  ---->  POLAR";
const std::string Polar = "POLAR ---->  RECTANGULAR ";

// A box's name is its label's caption, so a new caption for Label1 changes two rows, its own and
// Edit1's. Check walks the rows, not the form's components: a control is compared only if it has
// one.
const std::vector<Expected> Form1Table = {
    {"Form1", Window, "Form1"},
    {"Shape1", Decoration, ""},
    // The sign only repeats the warning beside it.
    {"Image1", Decoration, ""},
    {"Label9", Label, "ATENCIÓN: Puede que tengas poblemas para introducir números con coma \" , \""},
    {"Label10", Label, "Si es así prueba con el punto \" . \" "},
    {"GroupBox1", Group, Rectangular},
    {"Label1", Label, "Ingrese coordenada  X", "", "GroupBox1"},
    {"Edit1", Entry, "Ingrese coordenada  X", "Label1", "GroupBox1"},
    {"Label2", Label, "Ingrese coordenada  Y", "", "GroupBox1"},
    {"Edit2", Entry, "Ingrese coordenada  Y", "Label2", "GroupBox1"},
    {"Button1", Button, "Convertir RECTANGULAR --> POLAR", "", "GroupBox1"},
    {"GroupBox2", Group, Polar},
    // The modulus box belongs to the window but is read in the group
    // whose frame it lies in, and says so.
    {"Label4", Label, "Ingrese Módulo", "", "GroupBox2"},
    {"Edit5", Entry, "Ingrese Módulo", "Label4", "GroupBox2", Polar},
    {"Label5", Label, "Ingrese Ángulo", "", "GroupBox2"},
    {"Edit6", Entry, "Ingrese Ángulo", "Label5", "GroupBox2"},
    {"Button2", Button, "Convertir POLAR --> RECTANGULAR", "", "GroupBox2"},
    {"Edit3", Entry, "RESULTADO: Módulo", "Label3"},
    {"Edit4", Entry, "RESULTADO: Ángulo", "Label8"},
    {"Edit7", Entry, "RESULTADO: Coordenada X", "Label6"},
    {"Edit8", Entry, "RESULTADO: Coordenada Y", "Label7"},
    {"StaticText1", Text, "¡ Bienvenido !"},
    {"StaticText4", Text, author::Email},
    {"MainMenu1", MenuBar, ""},
    {"Archivo1", MenuItem, "Archivo"},
    {"Salir1", MenuItem, "Salir"},
    {"Informacin1", MenuItem, "Información"},
    {"DatosdelAutordelPrograma1", MenuItem, "Datos del Autor del Programa"},
};

const std::vector<Expected> Form2Table = {
    {"Form2", Window, "Form2"},
    {"Image1", Picture, "Retrato del autor"},
    {"StaticText10", Text, "Teléfono:"},
    {"Button1", Button, "Cerrar y Regresar al Programa"},
};

std::string NameOf(const TComponent* component)
{
    return component ? component->Name() : "";
}

// The parameter is the work area, as left, top, width and height.
class Accessibility : public ::testing::TestWithParam<TRect> {
protected:
    Accessibility()
    {
        conversor::InitFloatingPoint();
        auto fake = std::make_unique<FakeWidgetset>();
        // Set before the windows are made, because they choose their arrangement from the work
        // area as they are created.
        fake->rearranges = true;
        fake->workArea = GetParam();
        ws = MakeProgramWindows(std::move(fake), application);
    }
    ~Accessibility() override
    {
        // Reset by hand so that the application goes while the widgetset is still set; left to the
        // member's own destruction, it would go after the next line.
        application.reset();
        SetWidgetset(nullptr);
    }

    // A failed ASSERT leaves only this function: the table's remaining rows are skipped, but the
    // test goes on to its next call.
    void Check(const TForm* form, const std::vector<Expected>& table)
    {
        for (const Expected& e : table) {
            SCOPED_TRACE(form->Name() + "." + e.control);
            // The form has a row in its own table and is matched by name; the other rows are
            // looked up among its components. A component that is no control gives null here too.
            const auto* control = e.control == form->Name() ? form : dynamic_cast<const TControl*>(form->FindComponent(e.control));
            ASSERT_NE(control, nullptr);
            const TAccessibleInfo info = AccessibleInfo(*control);
            EXPECT_EQ(info.Role, e.role);
            EXPECT_EQ(info.Name, e.name);
            EXPECT_EQ(NameOf(info.LabelledBy), e.labelledBy);
            EXPECT_EQ(NameOf(info.Group), e.group);
            EXPECT_EQ(info.Description, e.description);
            // The widgetset has it as it stands now (menus are the
            // platform's own and are not told).
            if (control->Kind() == TControlKind::MainMenu || control->Kind() == TControlKind::MenuItem)
                continue;
            // Empty if the widgetset was never told of the control, hence the ASSERT before it is
            // read.
            const auto& told = ws->Of(control).accessible;
            ASSERT_TRUE(told.has_value());
            EXPECT_EQ(told->Role, info.Role);
            EXPECT_EQ(told->Name, info.Name);
            EXPECT_EQ(told->LabelledBy, info.LabelledBy);
            EXPECT_EQ(told->Description, info.Description);
        }
    }

    // Not owning: the fake is handed over to MakeProgramWindows, and this pointer is kept to read
    // what it recorded.
    FakeWidgetset* ws = nullptr;
    std::unique_ptr<TApplication> application;
};

TEST_P(Accessibility, EveryControlIsStatedOnceForEveryWidgetset)
{
    Check(Form1, Form1Table);
    Check(Form2, Form2Table);
}

TEST_P(Accessibility, ALabelsNewTextNamesItsBoxAnew)
{
    Form1->Label4->SetCaption("Módulo");
    // Read from the fake's record, not from AccessibleInfo, so the new caption must have reached
    // the widgetset without a further call.
    EXPECT_EQ(ws->Of(Form1->Edit5).accessible->Name, "Módulo");
    // A label that names another box no longer names the first.
    Form1->Label4->SetFocusControl(Form1->Edit6);
    EXPECT_EQ(ws->Of(Form1->Edit5).accessible->LabelledBy, nullptr);
    EXPECT_EQ(ws->Of(Form1->Edit5).accessible->Name, "");
    // Label5 still names Edit6 as well; Label4 is the one expected to be reported.
    EXPECT_EQ(ws->Of(Form1->Edit6).accessible->LabelledBy, Form1->Label4);
}

// In turn the designed windows, the phone upright and the phone turned; all three must match the
// same tables.
INSTANTIATE_TEST_SUITE_P(Arrangements, Accessibility,
                         ::testing::Values(TRect{0, 0, 1280, 900}, TRect{0, 0, 360, 740}, TRect{0, 0, 740, 360}));

}  // namespace
