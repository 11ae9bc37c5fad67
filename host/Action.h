#pragma once
// Engine actions as plain descriptions; the host runs them on its clock.
#include <functional>
#include <memory>
#include <vector>

#include "Geometry.h"

namespace host {

struct Action {
  enum class Kind { Delay, CallFunc, MoveTo, MoveBy, ScaleTo, FadeTo, RotateTo, Show, Hide, Sequence, Spawn, Repeat, RepeatForever, RotateBy, JumpBy };
  Kind kind = Kind::Delay;
  double duration = 0;           // seconds, for timed kinds
  Point point;                   // MoveTo/MoveBy target or offset
  float scaleX = 1, scaleY = 1;  // ScaleTo
  float value = 0;               // FadeTo opacity, RotateTo angle
  int times = 1;                 // Repeat
  std::function<void()> callback;  // CallFunc
  std::vector<Action> children;    // Sequence, Spawn, Repeat

  static Action delay(double s) { Action a; a.kind = Kind::Delay; a.duration = s; return a; }
  static Action callFunc(std::function<void()> f) { Action a; a.kind = Kind::CallFunc; a.callback = std::move(f); return a; }
  static Action moveTo(double s, Point p) { Action a; a.kind = Kind::MoveTo; a.duration = s; a.point = p; return a; }
  static Action moveBy(double s, Point p) { Action a; a.kind = Kind::MoveBy; a.duration = s; a.point = p; return a; }
  static Action scaleTo(double s, float x, float y) { Action a; a.kind = Kind::ScaleTo; a.duration = s; a.scaleX = x; a.scaleY = y; return a; }
  static Action scaleTo(double s, float k) { return scaleTo(s, k, k); }
  static Action fadeTo(double s, float opacity) { Action a; a.kind = Kind::FadeTo; a.duration = s; a.value = opacity; return a; }
  static Action rotateTo(double s, float angle) { Action a; a.kind = Kind::RotateTo; a.duration = s; a.value = angle; return a; }
  // Turns the node by an angle (degrees, added to its rotation) over the time.
  static Action rotateBy(double s, float angle) { Action a; a.kind = Kind::RotateBy; a.duration = s; a.value = angle; return a; }
  // Moves the node by the offset over the time in `jumps` arcs of that height.
  static Action jumpBy(double s, Point by, float height, int jumps = 1) {
    Action a; a.kind = Kind::JumpBy; a.duration = s; a.point = by; a.value = height; a.times = jumps; return a;
  }
  static Action show() { Action a; a.kind = Kind::Show; return a; }
  static Action hide() { Action a; a.kind = Kind::Hide; return a; }
  static Action sequence(std::vector<Action> steps) { Action a; a.kind = Kind::Sequence; a.children = std::move(steps); return a; }
  static Action spawn(std::vector<Action> parts) { Action a; a.kind = Kind::Spawn; a.children = std::move(parts); return a; }
  static Action repeat(Action body, int n) { Action a; a.kind = Kind::Repeat; a.times = n; a.children = {std::move(body)}; return a; }
  static Action repeatForever(Action body) { Action a; a.kind = Kind::RepeatForever; a.children = {std::move(body)}; return a; }

  // Total running time; a RepeatForever never ends (negative).
  double totalDuration() const {
    switch (kind) {
      case Kind::Sequence: { double t = 0; for (auto& c : children) { double d = c.totalDuration(); if (d < 0) return -1; t += d; } return t; }
      case Kind::Spawn: { double t = 0; for (auto& c : children) { double d = c.totalDuration(); if (d < 0) return -1; if (d > t) t = d; } return t; }
      case Kind::Repeat: { double d = children.empty() ? 0 : children[0].totalDuration(); return d < 0 ? -1 : d * times; }
      case Kind::RepeatForever: return -1;
      default: return duration;
    }
  }
};

}  // namespace host
