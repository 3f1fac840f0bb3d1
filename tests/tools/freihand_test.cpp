// The freehand line options: the dialog's values, their way into the
// settings and the renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "core/einstellungen.h"
#include "core/global.h"
#include "core/kurven.h"
#include "files/datenstrom.h"
#include "files/dokumentsaetze.h"
#include "render/freihand.h"
#include "tools/freihand_unit.h"
#include "globalsicherung.h"

namespace kv::test {
namespace {

using namespace kv::global;
using tools::Freihandeingaben;
using tools::Freihandwerte;

// The options live in the global core::freihandfelder and in Freihandbeschleunigt, where the form,
// the renderer and the file block meet. SetUp resets both and replaces the settings writer and the
// renderer's start value, so runs are repeatable.
struct Freihandoptionen : ::testing::Test {
  tools::Tfreihand_form form;
  std::vector<Freihandwerte> geschrieben;

  Globalsicherung sicherung;

  void SetUp() override {
    sicherung.sichern(Freihandbeschleunigt, Gummibandaktiv);
    // Later tests rely on these defaults: FormShow then gives 10, 3, 8 and 3 with radio index 1,
    // the absolute overshoot.
    core::freihandfelder = {};
    Freihandbeschleunigt = 0;
    form.einstellungenschreiben = [this](const Freihandwerte& w) { geschrieben.push_back(w); };
    render::freihandstartwert = [] { return 4711u; };
    Gummibandaktiv = 0;
  }
  void TearDown() override {
    // These globals outlive the fixture while form does not, so nothing in them may go on
    // referring to it.
    render::freihand_form = render::Tfreihand_form{};
    render::freihandstartwert = nullptr;
    core::freihandfelder = {};
  }
};

TEST_F(Freihandoptionen, StartReadsTheSettingsAndFeedsTheRenderer) {
  form.einstellungenlesen = [] {
    core::freihandfelder.ueb_val = 10;
    core::freihandfelder.faktor_val = 0;
    core::freihandfelder.freihandart_radiogrp = 0;
    core::freihandfelder.CheckBox1 = true;
  };
  // SetUp left Freihandbeschleunigt at 0, so the 1 below shows that FormCreate reads the settings
  // and carries CheckBox1 over.
  form.FormCreate();
  EXPECT_EQ(Freihandbeschleunigt, 1);

  // relative 1/10: a line of 200 pixels overshoots each end by 20
  ASSERT_EQ(render::freihandlinienpunkte(100, 40, 300, 40, 10, 0.5), 12);
  // Points count from 1: 100 - 20 = 80 at the start and 300 + 20 = 320 at point 12, with one pixel
  // of tolerance.
  EXPECT_GE(core::Punktx[1], 80);
  EXPECT_LE(core::Punktx[1], 81);
  EXPECT_GE(core::Punktx[12], 320);
  EXPECT_LE(core::Punktx[12], 321);

  // absolute 3 mm at 0.5 mm per pixel: 6 pixels
  core::freihandfelder.freihandart_radiogrp = 1;
  core::freihandfelder.ueb_val2 = 3;
  // There is no FormCreate in between: the renderer takes the changed fields at its next call, so
  // the start moves to 100 - 6 = 94.
  render::freihandlinienpunkte(100, 40, 300, 40, 10, 0.5);
  EXPECT_GE(core::Punktx[1], 94);
  EXPECT_LE(core::Punktx[1], 95);
}

TEST_F(Freihandoptionen, OkWritesTheSettingsAndKeepsTheEdits) {
  Freihandeingaben e = form.FormShow();
  EXPECT_EQ(e.ueb_val, "10");
  EXPECT_EQ(e.ueb_val2, "3");
  EXPECT_EQ(e.ausl_val, "8");
  EXPECT_EQ(e.faktor_val, "3");
  EXPECT_EQ(e.freihandart_radiogrp, 1);

  // written even when nothing changed
  form.BitBtn1Click(e);
  ASSERT_EQ(geschrieben.size(), 1u);
  EXPECT_EQ(geschrieben[0].ueberstandrelativ, 10);
  EXPECT_FALSE(geschrieben[0].relativ);

  // The fields accept a decimal comma and arithmetic: 12,5 becomes 12.5 and 2*4 becomes 8. 150 is
  // cut to 100, and abc counts as 0.
  e.ueb_val = "12,5";
  e.ueb_val2 = "2*4";
  e.ausl_val = "150";  // beyond 0..100
  e.faktor_val = "abc";  // no number
  e.freihandart_radiogrp = 0;
  e.CheckBox1 = true;
  form.BitBtn1Click(e);
  ASSERT_EQ(geschrieben.size(), 2u);
  // The reference holds only while geschrieben does not grow; another BitBtn1Click could move the
  // entries.
  const Freihandwerte& w = geschrieben[1];
  EXPECT_DOUBLE_EQ(w.ueberstandrelativ, 12.5);
  EXPECT_DOUBLE_EQ(w.ueberstandabsolut, 8);
  EXPECT_DOUBLE_EQ(w.auslenkung, 100);
  EXPECT_DOUBLE_EQ(w.faktor, 0);
  EXPECT_TRUE(w.relativ);
  EXPECT_TRUE(w.beschleunigt);

  EXPECT_EQ(Freihandbeschleunigt, 1);
  EXPECT_TRUE(form.ueberstandrelativ());
  EXPECT_DOUBLE_EQ(form.ueberstand(), 12.5);
  EXPECT_DOUBLE_EQ(form.ueberstandabsolut(), 8);
  EXPECT_DOUBLE_EQ(form.auslenkungen(), 100);
  EXPECT_DOUBLE_EQ(form.auslenkungsfaktor(), 0);

  // showing again brings back what OK took
  const Freihandeingaben z = form.FormShow();
  EXPECT_EQ(tools::freihandzahl(z.ueb_val), 12.5);
  EXPECT_EQ(z.ueb_val2, "8");
  EXPECT_EQ(z.freihandart_radiogrp, 0);
  EXPECT_TRUE(z.CheckBox1);
}

TEST_F(Freihandoptionen, CheckBoxActsAtOnceAndCancelKeepsIt) {
  core::freihandfelder.CheckBox1 = true;
  Freihandbeschleunigt = 1;
  Freihandeingaben e = form.FormShow();
  EXPECT_TRUE(e.CheckBox1);
  // The click handler writes through at once, whereas e is only a copy: the 20 entered below never
  // reaches the fields, and the deflection stays 8.
  form.CheckBox1Click(false);
  e.ausl_val = "20";  // then "A&bbrechen": BitBtn1Click never runs
  EXPECT_EQ(Freihandbeschleunigt, 0);
  EXPECT_DOUBLE_EQ(form.auslenkungen(), 8);
  EXPECT_FALSE(form.FormShow().CheckBox1);
  EXPECT_TRUE(geschrieben.empty());
}

TEST_F(Freihandoptionen, OpeningADrawingReplacesTheValuesConfirmedWithOk) {
  Freihandeingaben e = form.FormShow();
  e.ueb_val = "7";
  e.ausl_val = "5";
  e.faktor_val = "2";
  e.freihandart_radiogrp = 0;
  e.CheckBox1 = false;
  form.BitBtn1Click(e);
  files::Dateischreiber s;
  files::freihandblockschreiben(s);

  // Different values are confirmed after the block was written, so the 7 and 5 found at the end
  // can only come from reading it back.
  e.ueb_val = "20";
  e.ausl_val = "12";
  e.freihandart_radiogrp = 1;
  form.BitBtn1Click(e);

  const std::string daten = s.daten();
  files::Dateileser l(daten);
  files::Ladezustand z;
  z.version = 3;
  files::freihandblocklesen(l, z);
  const Freihandeingaben d = form.FormShow();
  EXPECT_EQ(d.ueb_val, "7");
  EXPECT_EQ(d.ausl_val, "5");
  EXPECT_EQ(d.faktor_val, "2");
  EXPECT_EQ(d.freihandart_radiogrp, 0);
  EXPECT_DOUBLE_EQ(form.ueberstand(), 7);
  EXPECT_DOUBLE_EQ(form.auslenkungen(), 5);
}

TEST_F(Freihandoptionen, DamagedStoredValuesReachTheRendererWithinRange) {
  // Setting the fields directly bypasses the dialog's parsing, so the getters must apply the
  // limits themselves: 1e9 gives 100, -4 gives 0 and NaN gives 0. With the default radio index 1,
  // ueberstand reads ueb_val2.
  core::freihandfelder.ausl_val = 1e9;
  core::freihandfelder.faktor_val = -4;
  core::freihandfelder.ueb_val2 = std::nan("");
  EXPECT_DOUBLE_EQ(form.auslenkungen(), 100);
  EXPECT_DOUBLE_EQ(form.auslenkungsfaktor(), 0);
  EXPECT_DOUBLE_EQ(form.ueberstand(), 0);
}

}  // namespace
}  // namespace kv::test
